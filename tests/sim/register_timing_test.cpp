#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <thread>

#include "register_fixture.h"

namespace {

using namespace simtest;
using sim::FaultChoice;
using sim::ReplyFault;

struct PacingCase {
  const char* name;
  int baud;
  sim::LineFormat format;
  std::chrono::microseconds characterTime;  // worked out by hand from the format
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class RegisterPacingTest : public RegisterFixture,
                           public ::testing::WithParamInterface<PacingCase> {};

// A reply of 24 bytes: LF, "123456" and 14 extra bytes, CR, two checksum bytes.
constexpr std::size_t kReplyLength = 24;
const std::string kExtra = "ABCDEFGHIJKLMN";

TEST_P(RegisterPacingTest, SpreadsTheReplyOverItsLineTime) {
  const PacingCase& c = GetParam();
  sim::RegisterConfig config;
  config.extra = kExtra;
  config.baud = c.baud;
  config.format = c.format;
  StartRegister(config);

  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  const auto written = TestClock::now();
  const TimedBytes reply = pc_->ReadUpTo(kReplyLength, kReadLimit);
  ASSERT_EQ(reply.bytes.size(), kReplyLength);

  // Each byte arrives when its stop bit would have: the last one after 24 character times.
  const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
      c.characterTime * static_cast<int>(kReplyLength));
  const auto between = std::chrono::duration_cast<std::chrono::milliseconds>(
      c.characterTime * static_cast<int>(kReplyLength - 1));
  const auto tookAll = reply.arrivals.back() - written;
  const auto firstToLast = reply.arrivals.back() - reply.arrivals.front();
  EXPECT_GT(tookAll, whole - 50ms);
  EXPECT_LT(tookAll, whole + 150ms);
  EXPECT_GT(firstToLast, between - 50ms);
  EXPECT_LT(firstToLast, between + 150ms);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RegisterPacingTest,
                         ::testing::Values(
                             // 1 start + 8 data + 2 stop = 11 bits at 1200 bit/s.
                             PacingCase{"Unpaced", 0, sim::kRegisterLineFormat,
                                        std::chrono::microseconds{0}},
                             PacingCase{"At1200Format8N2", 1200, sim::kRegisterLineFormat,
                                        std::chrono::microseconds{9167}},
                             // 1 start + 8 data + 1 parity + 2 stop = 12 bits at 1200 bit/s.
                             PacingCase{"At1200Format8E2", 1200, sim::kScaleLineFormat,
                                        std::chrono::microseconds{10000}},
                             PacingCase{"At2400Format8N2", 2400, sim::kRegisterLineFormat,
                                        std::chrono::microseconds{4583}}),
                         [](const auto& info) { return std::string(info.param.name); });

using RegisterTimingTest = RegisterFixture;

TEST_F(RegisterTimingTest, WaitsTheDelayBeforeReplying) {
  constexpr auto kDelay = 300ms;
  sim::RegisterConfig config;
  config.delay = kDelay;
  StartRegister(config);

  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  const auto written = TestClock::now();
  const TimedBytes reply = pc_->ReadUpTo(1, kReadLimit);
  ASSERT_EQ(reply.bytes.size(), 1u);
  EXPECT_EQ(reply.bytes[0], 0x0A);
  // The register starts counting when the last byte reaches it, after the write returned.
  EXPECT_GT(reply.arrivals[0] - written, kDelay - 50ms);
  EXPECT_LT(reply.arrivals[0] - written, kDelay + 500ms);
}

TEST_F(RegisterTimingTest, EndlessBlockStopsWhenTheClosingSequenceArrives) {
  sim::RegisterConfig config;
  config.fault = FaultChoice{ReplyFault::Endless, false};
  config.baud = 1200;  // about 109 bytes a second, so the block is still running
  StartRegister(config);

  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  const TimedBytes start = pc_->ReadUpTo(10, kReadLimit);
  ASSERT_EQ(start.bytes.size(), 10u);
  ASSERT_TRUE(pc_->Write(kClosingSequence, true));
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.closings == 1; }));
  const TimedBytes rest = pc_->ReadUntilQuiet(kQuiet, kReadLimit);

  // Left running, the block would bring some 90 bytes more, for almost a second.
  EXPECT_LT(rest.bytes.size(), 20u);
  EXPECT_EQ(register_->Summary().repliesCut, 1u);
}

TEST_F(RegisterTimingTest, EndlessBlockGivesWayToTheNextRequest) {
  sim::RegisterConfig config;
  config.fault = FaultChoice{ReplyFault::Endless, false};
  config.baud = 1200;
  StartRegister(config);

  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  ASSERT_EQ(pc_->ReadUpTo(5, kReadLimit).bytes.size(), 5u);
  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.requests == 2; }));

  // The second block begins with its own LF soon after the request, not 100 bytes later.
  const TimedBytes next = pc_->ReadUpTo(40, kReadLimit);
  ASSERT_EQ(next.bytes.size(), 40u);
  EXPECT_NE(std::find(next.bytes.begin(), next.bytes.end(), 0x0A), next.bytes.end());
  EXPECT_EQ(register_->Summary().repliesCut, 1u);
}

TEST_F(RegisterTimingTest, StopEndsAPacedReplyPromptly) {
  sim::RegisterConfig config;
  config.fault = FaultChoice{ReplyFault::Endless, false};
  config.baud = 1200;
  StartRegister(config);
  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  ASSERT_EQ(pc_->ReadUpTo(3, kReadLimit).bytes.size(), 3u);

  const auto before = TestClock::now();
  register_->Stop();
  EXPECT_LT(TestClock::now() - before, 1s);
  EXPECT_FALSE(register_->Running());
  // Nothing more goes out after Stop() returned.
  pc_->ReadUntilQuiet(kQuiet, kReadLimit);
  EXPECT_TRUE(pc_->ReadUntilQuiet(kQuiet, kReadLimit).bytes.empty());
}

TEST_F(RegisterTimingTest, WaitsWithoutSpinningWhileThePcDoesNotRead) {
  sim::RegisterConfig config;
  config.extra = std::string(8000, 'x');
  StartRegister(config);
  // Far more than the pseudo-terminal holds: the register's writes stall on a full line.
  for (int poll = 0; poll < 20; ++poll) {
    ASSERT_TRUE(pc_->Write(RequestFrame(1)));
  }
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.requests == 20; }));

  const auto cpuBefore = std::clock();
  std::this_thread::sleep_for(1s);
  const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  // A worker that polls a full line in a loop burns the whole second.
  EXPECT_LT(cpuSeconds, 0.3);
  EXPECT_GT(register_->Log().Count(sim::Direction::ToPc), 0u);
}

}  // namespace
