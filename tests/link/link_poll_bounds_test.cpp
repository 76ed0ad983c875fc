// The time bounds of a poll and of the closing sequence, over the scripted port with a clock
// that the port moves on: each read and each write takes the time its case gives it, so that
// drips and stalls of minutes are checked without waiting for them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link_poll_cases.h"
#include "link_wire.h"

namespace linktest {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::nanoseconds;
using testsupport::PortEvent;
using testsupport::ScriptedPort;

class FakeClock final : public linkwire::TPollClock {
 public:
  time_point Now() override { return now_; }
  void Advance(Duration by) { now_ += by; }
  Duration Elapsed() const { return now_ - time_point{}; }

 private:
  time_point now_{};
};

// A scripted port on which every read and every write takes time on the fake clock: the
// n-th read takes readTimes[n] (the last entry for all later reads), every write writeTime.
class TimedPort final : public serial::Port {
 public:
  TimedPort(FakeClock& clock, std::shared_ptr<testsupport::ScriptedLine> line,
            std::vector<Duration> readTimes, Duration writeTime)
      : clock_(clock),
        inner_(std::move(line)),
        readTimes_(std::move(readTimes)),
        writeTime_(writeTime) {}

  testsupport::ScriptedLine& Line() { return inner_.Line(); }

  bool SetQueueSizes(std::size_t in, std::size_t out) override {
    return inner_.SetQueueSizes(in, out);
  }
  bool SetState(const serial::DCB& dcb) override { return inner_.SetState(dcb); }
  bool SetTimeouts(const serial::COMMTIMEOUTS& t) override { return inner_.SetTimeouts(t); }
  bool Escape(serial::CommFunction function) override { return inner_.Escape(function); }
  serial::ReadResult Read(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::min(reads_++, readTimes_.size() - 1);
    clock_.Advance(readTimes_[n]);
    return inner_.Read(buffer);
  }
  serial::WriteResult Write(std::span<const std::uint8_t> data) override {
    clock_.Advance(writeTime_);
    return inner_.Write(data);
  }
  bool Flush() override { return inner_.Flush(); }
  std::string LastErrorText() const override { return inner_.LastErrorText(); }

 private:
  FakeClock& clock_;
  ScriptedPort inner_;
  std::vector<Duration> readTimes_;
  Duration writeTime_;
  std::size_t reads_ = 0;
};

constexpr Duration kInstant = 0ns;
constexpr Duration kDrip = 120ms;  // inside the read time-out, so every read gets its byte
constexpr Duration kStalledWrite = 2s;
// One character of 11 bits at 38400 bit/s, rounded up.
constexpr Duration kByteTime38400 = 286459ns;

struct BoundCase {
  std::string name;
  std::uint32_t lineSpeed;
  LineScript reply;
  std::vector<Duration> readTimes;
  Duration writeTime;
  TPollOutcome outcome;
  std::size_t reads;
  Bytes wire;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

LineScript DigitsThenCr(std::size_t digits) {
  return {In({0x0A}), InRepeated(digits, 0x37), In({0x0D, 0x01, 0x02})};
}

// The longest reply a poll accepts: LF, 1,000 bytes before the CR (three digits and 0xFF
// fill), the CR and two checksum bytes.
LineScript LongestReply() {
  return {In({0x0A}), InText("ABC"), InRepeated(997, 0xFF), In({0x0D, 0x01, 0x02})};
}

// clang-format off
const std::vector<BoundCase> kBoundCases = {
    // At 38400 bit/s the reply has 437.6 ms: after the LF at 120 ms, three more reads start in
    // time (at 120, 240 and 360 ms) and the fourth would start at 480 ms.
    {"SlowDripWithCrAt38400", 38400, DigitsThenCr(40), {kDrip}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 3, kRequestRegister1},
    {"SlowDripWithoutCrAt38400", 38400, {In({0x0A}), LineStep::Endless(0x37)}, {kDrip}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 3, kRequestRegister1},
    {"FillDripAt38400", 38400, {In({0x0A}), LineStep::Endless(0xFF)}, {kDrip}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 3, kRequestRegister1},
    // At 9600 bit/s it has 1,300.4 ms: ten reads after the LF.
    {"SlowDripAt9600", 9600, DigitsThenCr(40), {kDrip}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 10, kRequestRegister1},
    // The checksum is part of the reply: a late one ends the poll as a late block does.
    {"ChecksumAfterTheReplyTime", 38400, {In({0x0A, 0x0D, 0x01, 0x02})}, {1ms, 1ms, 500ms, 1ms},
     kInstant, TPollOutcome::NoBlockEnd, 3, kRequestRegister1},
    // A reply that comes at the line's pace is never cut, the longest one included, even when
    // its first byte took the whole read time-out.
    {"LongestReplyAtLinePace", 38400, LongestReply(), {150ms, kByteTime38400}, kInstant,
     TPollOutcome::Ok, 1 + 1000 + 1 + 2, kRequestAndAck},
    {"ShortReplyAtTheSlowestSpeed", 110, DigitsThenCr(6), {150ms, 100ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"UnknownSpeedCountsAsTheSlowest", 0, DigitsThenCr(6), {150ms, 100ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    // A line that takes no byte: each frame gives up after its first, stalled write.
    {"StalledRequest", 38400, {}, {150ms}, kStalledWrite,
     TPollOutcome::NoReply, 1, Bytes{0xFF}},
    {"StalledAcknowledgement", 38400, DigitsThenCr(6), {kInstant}, kStalledWrite,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, Bytes{0xFF, 0x06}},
    // Writes that each take 100 ms use up the guard after 20 bytes.
    {"CrawlingWrites", 38400, {}, {150ms}, 100ms,
     TPollOutcome::NoReply, 1, Bytes(kRequestRegister1.begin(), kRequestRegister1.begin() + 20)},
};
// clang-format on

class PollBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(PollBounds, EndAsDescribedWithinTheirTime) {
  const BoundCase& c = GetParam();
  FakeClock clock;
  TimedPort port(clock, std::make_shared<testsupport::ScriptedLine>(c.reply), c.readTimes,
                 c.writeTime);

  const TPollResult result = PollRegister(port, 1, c.lineSpeed, clock);

  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(port.Line().ReadCount(), c.reads);
  EXPECT_EQ(port.Line().WrittenBytes(), c.wire);
  for (const Bytes& call : port.Line().WriteCalls()) {
    EXPECT_EQ(call.size(), 1U) << "every byte is written by a call of its own";
  }
  // No read starts after the reply's time, and each frame stops at its guard.
  const Duration writes = 2 * (linkwire::kFrameStallGuard + c.writeTime);
  EXPECT_LE(clock.Elapsed(), writes + linkwire::ReplyTimeLimit(c.lineSpeed) + serial::kReadTimeout);
}

INSTANTIATE_TEST_SUITE_P(Link, PollBounds, testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return info.param.name; });

struct LimitCase {
  std::uint32_t lineSpeed;
  std::chrono::microseconds limit;  // 1,004 characters of 11 bits, rounded up, and 150 ms
};

constexpr LimitCase kLimitCases[] = {
    {38400, 437605us},   // under half a second
    {9600, 1300417us},   //
    {256000, 193141us},  //
    {110, 100550000us},  // the slowest speed offered
    {0, 100550000us},    // not known: reckoned as the slowest
};

TEST(ReplyTimeLimit, IsTheLongestRepliesLineTimeAndOneReadTimeout) {
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.lineSpeed);
    EXPECT_EQ(linkwire::ReplyTimeLimit(c.lineSpeed), c.limit);
  }
}

TEST(CloseLinkPort, OnALineThatTakesNoByteWritesOneClosingByteThenDrainsAndCloses) {
  FakeClock clock;
  auto line = std::make_shared<testsupport::ScriptedLine>();
  serial::PortHandle port =
      std::make_unique<TimedPort>(clock, line, std::vector<Duration>{kInstant}, kStalledWrite);

  CloseLinkPort(port, clock);

  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(line->WrittenBytes(), Bytes{0xFF});
  using Kind = PortEvent::Kind;
  EXPECT_EQ(line->EventKinds(),
            (std::vector<Kind>{Kind::Write, Kind::Flush, Kind::Escape, Kind::Close}));
  EXPECT_LE(clock.Elapsed(), linkwire::kFrameStallGuard + kStalledWrite);
}

}  // namespace
}  // namespace linktest
