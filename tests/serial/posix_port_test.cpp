// Configuration calls of the POSIX backend over a pseudo-terminal.
#include "posix_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "pty_port_fixture.h"

namespace {

using namespace std::chrono_literals;
using serialtest::Clock;
using serialtest::PtyPortParamTest;
using serialtest::PtyPortTest;

serial::DCB AtSpeed(std::uint32_t speed) {
  serial::DCB dcb = serialtest::LinkLine();
  dcb.BaudRate = speed;
  return dcb;
}

// B-constant speeds and speeds that only termios2 (BOTHER) can set.
constexpr std::uint32_t kSpeeds[] = {110,   4800,  9600,  38400,  115200,
                                     14400, 28800, 56000, 128000, 256000};

class LineSpeed : public PtyPortParamTest<std::uint32_t> {};

TEST_P(LineSpeed, ReadsBackOnTheSlaveWithTcgets2) {
  ASSERT_TRUE(port_->SetState(AtSpeed(GetParam()))) << port_->LastErrorText();
  EXPECT_EQ(pair_.LineSpeed(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(PosixPort, LineSpeed, testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::to_string(info.param) + "Bd"; });

TEST_F(PtyPortTest, AStandardSpeedReplacesACustomOne) {
  ASSERT_TRUE(port_->SetState(AtSpeed(256000)));
  ASSERT_EQ(pair_.LineSpeed(), 256000u);
  ASSERT_TRUE(port_->SetState(AtSpeed(38400)));
  EXPECT_EQ(pair_.LineSpeed(), 38400u);
}

TEST_F(PtyPortTest, ARecordThatCannotBeAppliedIsRefusedAndChangesNothing) {
  ASSERT_TRUE(port_->SetState(AtSpeed(9600)));
  EXPECT_FALSE(port_->SetState(serial::DCB{}));  // never filled: no speed, no data bits
  EXPECT_FALSE(port_->LastErrorText().empty());
  EXPECT_EQ(pair_.LineSpeed(), 9600u);
}

TEST_F(PtyPortTest, ModemLinesOfTheRecordDoNotFailTheStateOnAPseudoTerminal) {
  // A pseudo-terminal has no DTR or RTS; raising them is refused, and that must not make
  // the line settings look failed.
  serial::DCB dcb = serialtest::LinkLine();
  ASSERT_EQ(dcb.fDtrControl, serial::DtrControl::Enable);
  EXPECT_TRUE(port_->SetState(dcb)) << port_->LastErrorText();
}

TEST_F(PtyPortTest, EscapeReportsTheRefusalOfAPseudoTerminal) {
  const serial::CommFunction functions[] = {
      serial::CommFunction::SetDtr, serial::CommFunction::ClrDtr, serial::CommFunction::SetRts,
      serial::CommFunction::ClrRts};
  for (const auto function : functions) {
    SCOPED_TRACE(static_cast<int>(function));
    EXPECT_FALSE(port_->Escape(function));
    EXPECT_FALSE(port_->LastErrorText().empty());
  }
}

TEST_F(PtyPortTest, QueueSizesAndTimeoutsAreAccepted) {
  EXPECT_TRUE(port_->SetQueueSizes(1024, 1024));
  EXPECT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(150)));
}

TEST_F(PtyPortTest, FlushReturnsOnceWrittenBytesHaveLeft) {
  const std::vector<std::uint8_t> frame(20, 0xFF);
  ASSERT_TRUE(port_->Write(frame).ok);
  const auto start = Clock::now();
  EXPECT_TRUE(port_->Flush()) << port_->LastErrorText();
  EXPECT_LT(Clock::now() - start, serial::kDrainMargin);
  EXPECT_EQ(pair_.ReadFromMaster(frame.size(), 500ms), frame);
}

TEST_F(PtyPortTest, FlushOnAVanishedDeviceFailsAtOnce) {
  ASSERT_TRUE(port_->Write(std::vector<std::uint8_t>(20, 0xFF)).ok);
  pair_.CloseMaster();
  const auto start = Clock::now();
  EXPECT_FALSE(port_->Flush());
  EXPECT_LT(Clock::now() - start, serial::kDrainMargin);
  EXPECT_FALSE(port_->LastErrorText().empty());
}

}  // namespace
