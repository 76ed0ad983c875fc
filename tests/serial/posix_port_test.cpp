// What only the POSIX backend shows over a pseudo-terminal: the speed as termios2 reads it
// back. The behaviours both backends share are in port_behaviour_test.cpp.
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
  ASSERT_TRUE(port_->SetState(AtSpeed(GetParam()))) << port_->LastError().osText;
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
  EXPECT_FALSE(port_->LastError().osText.empty());
  EXPECT_EQ(pair_.LineSpeed(), 9600u);
}

}  // namespace
