// The console's link run over a scripted line, with a control that never sleeps: how many
// polls it makes, what it counts and times, and that it always ends with the closing sequence.
#include "link_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hand_frames.h"
#include "rate_table.h"
#include "scripted_port.h"

namespace {

using testsupport::Bytes;
using testsupport::LineStep;

const Bytes kGoodReply = {0x0A, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x0D, 0x35, 0x01};

// Stops once stopAfter polls have been waited for; waits take no time.
class CountingControl final : public cli::RunControl {
 public:
  explicit CountingControl(int stopAfter) : stopAfter_(stopAfter) {}
  bool StopRequested() override { return waits_ > stopAfter_; }
  void WaitUntil(Clock::time_point) override { ++waits_; }

 private:
  int stopAfter_;
  int waits_ = 0;
};

struct Seen {
  std::uint64_t number;
  std::string note;
  std::size_t frames;
};

class RecordingObserver final : public cli::RunObserver {
 public:
  void OnExchange(std::uint64_t number, std::string_view note,
                  const std::vector<cli::WireFrame>& frames) override {
    seen.push_back({number, std::string(note), frames.size()});
    for (const auto& frame : frames) directions.push_back(frame.direction);
  }
  std::vector<Seen> seen;
  std::vector<cli::Direction> directions;
};

class LinkRunTest : public ::testing::Test {
 protected:
  void Run(int count, int stopAfter, bool keepFrames) {
    cli::LinkRunSettings settings;
    settings.registerNumber = 1;
    settings.lineSpeed = 38400;
    settings.rateItem = 0;
    settings.keepFrames = keepFrames;
    settings.limit.count = count;
    serial::PortHandle port = std::make_unique<testsupport::ScriptedPort>(line_);
    CountingControl control(stopAfter);
    cli::RunLink(port, settings, control, observer_, *report_);
    EXPECT_FALSE(port) << "the run closes the port";
  }

  std::shared_ptr<testsupport::ScriptedLine> line_ = std::make_shared<testsupport::ScriptedLine>();
  RecordingObserver observer_;
  std::unique_ptr<cli::LinkReport> report_ = std::make_unique<cli::LinkReport>();
};

TEST_F(LinkRunTest, CountedPollsAreCountedTimedAndClosed) {
  line_->Add(LineStep::Bytes(kGoodReply)).Add(LineStep::Silence()).Add(LineStep::Bytes(kGoodReply));
  Run(3, 100, false);
  const TLinkCounters& c = report_->counters;
  EXPECT_EQ(c.Total, 3);
  EXPECT_EQ(c.Ok, 2);
  EXPECT_EQ(c.NoReply, 1);
  EXPECT_EQ(report_->lastId, "123456");
  EXPECT_EQ(report_->reply.Count(), 2U) << "reply times of the Ok polls only";
  EXPECT_EQ(report_->period.Count(), 2U) << "one period between each two polls";
  EXPECT_TRUE(line_->Closed());
  const Bytes written = line_->WrittenBytes();
  ASSERT_GE(written.size(), testsupport::kClosingSequence.size());
  EXPECT_EQ(Bytes(written.end() - static_cast<std::ptrdiff_t>(testsupport::kClosingSequence.size()),
                  written.end()),
            testsupport::kClosingSequence);
  ASSERT_EQ(observer_.seen.size(), 4U);
  EXPECT_EQ(observer_.seen[1].note, "NoReply");
  EXPECT_EQ(observer_.seen[3].number, 0U);
  EXPECT_EQ(observer_.seen[3].note, "closing");
}

TEST_F(LinkRunTest, AStopEndsTheRunBetweenPollsWithTheClosingSequence) {
  Run(0, 2, false);
  EXPECT_EQ(report_->counters.Total, 2);
  EXPECT_EQ(report_->counters.NoReply, 2);
  EXPECT_TRUE(line_->Closed());
  const Bytes expected = testsupport::Join(
      {testsupport::RequestFrame(1), testsupport::RequestFrame(1), testsupport::kClosingSequence});
  EXPECT_EQ(line_->WrittenBytes(), expected);
}

TEST_F(LinkRunTest, TheTraceGetsEachFrameOfAPollAndOfTheClosing) {
  line_->Add(LineStep::Bytes(kGoodReply));
  Run(1, 100, true);
  ASSERT_EQ(observer_.seen.size(), 2U);
  EXPECT_EQ(observer_.seen[0].frames, 3U) << "request, reply, acknowledgement";
  EXPECT_EQ(observer_.seen[1].frames, 1U) << "the closing sequence";
  const std::vector<cli::Direction> expected = {cli::Direction::Out, cli::Direction::In,
                                                cli::Direction::Out, cli::Direction::Out};
  EXPECT_EQ(observer_.directions, expected);
}

}  // namespace
