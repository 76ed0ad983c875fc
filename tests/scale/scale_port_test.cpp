// Opening, configuring and closing the scale port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "port_open_cases.h"
#include "scale_protocol.h"
#include "scripted_port.h"
#include "system_ports.h"

namespace {

using scalewire::CloseScalePort;
using scalewire::OpenScalePort;
using scalewire::TRequestBuffer;
using scalewire::TScalePort;
using testsupport::kReadTotalOnlyTimeouts;
using testsupport::PortEvent;
using testsupport::PortNameCase;
using testsupport::ScriptedLine;
using testsupport::ScriptedOpener;
using Kind = PortEvent::Kind;

// 01 02 ... 09 followed by 91 zero bytes.
TRequestBuffer InitialBuffer() {
  // The braces zero the whole buffer, so copying the nine leading bytes is enough to build the
  // expected content.
  TRequestBuffer buffer{};
  const std::vector<std::uint8_t> head = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
  std::copy(head.begin(), head.end(), buffer.begin());
  return buffer;
}

class ScalePortName : public testing::TestWithParam<PortNameCase> {};

// The name is built from the index plus one: 0 gives COM1 and 8 gives COM9, while -1, a combo box
// without a selection, gives COM0.
TEST_P(ScalePortName, IsComAndTheDigitOnePlusTheIndex) {
  ScriptedOpener opener;
  opener.Offer(std::make_shared<ScriptedLine>());
  TScalePort port{};
  TRequestBuffer buffer{};

  EXPECT_TRUE(OpenScalePort(opener, port, GetParam().portIndex, buffer));
  // Comparing the whole list also proves that a single name was requested.
  EXPECT_EQ(opener.RequestedNames(), std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(Scale, ScalePortName,
                         testing::Values(PortNameCase{0, "COM1"}, PortNameCase{1, "COM2"},
                                         PortNameCase{8, "COM9"}, PortNameCase{-1, "COM0"}),
                         [](const auto& info) { return info.param.name; });

// The fixture keeps its own reference to the line, so a test can still read the recorded events
// after the port is closed.
class ScalePort : public testing::Test {
 protected:
  std::shared_ptr<ScriptedLine> line_ = std::make_shared<ScriptedLine>();
  ScriptedOpener opener_;
  TScalePort port_{};
  TRequestBuffer buffer_{};
};

TEST_F(ScalePort, OpensAt4800Even8N2WithDtrEnabledAndNoModemCalls) {
  // A non-zero fill shows whether opening rewrites the whole buffer; leftover zeros would look the
  // same as the expected tail.
  buffer_.fill(0xAA);
  opener_.Offer(line_);

  ASSERT_TRUE(OpenScalePort(opener_, port_, 2, buffer_));

  ASSERT_NE(port_.Handle, nullptr);
  // The exact list rules out further recorded calls and fixes their order. It is an assertion
  // because the lines below index events 0 to 2.
  ASSERT_EQ(line_->EventKinds(),
            (std::vector<Kind>{Kind::SetQueueSizes, Kind::SetState, Kind::SetTimeouts}));
  const auto& events = line_->Events();
  EXPECT_EQ(events[0].inputQueue, 1024U);
  EXPECT_EQ(events[0].outputQueue, 1024U);
  const serial::DCB& applied = events[1].dcb;
  EXPECT_EQ(applied.BaudRate, 4800U);
  EXPECT_EQ(applied.ByteSize, 8);
  EXPECT_EQ(applied.Parity, serial::ParityMode::Even);
  EXPECT_EQ(applied.StopBits, serial::StopBitsMode::Two);
  EXPECT_EQ(applied.fDtrControl, serial::DtrControl::Enable);
  // The port's own record must match what the line was given, not just hold the same baud rate.
  EXPECT_EQ(port_.Dcb, applied);
  EXPECT_EQ(events[2].timeouts, kReadTotalOnlyTimeouts);
  EXPECT_EQ(port_.Timeouts, kReadTotalOnlyTimeouts);
  EXPECT_EQ(buffer_, InitialBuffer());
}

TEST_F(ScalePort, FailedOpenHoldsNothingAndLeavesTheBufferAlone) {
  buffer_.fill(0xAA);
  const TRequestBuffer before = buffer_;
  // The refusal comes from the scripted opener, so the result does not depend on the ports of the
  // machine.
  opener_.Refuse();

  EXPECT_FALSE(OpenScalePort(opener_, port_, -1, buffer_));

  EXPECT_EQ(port_.Handle, nullptr);
  EXPECT_EQ(opener_.RequestedNames(), std::vector<std::string>{"COM0"});
  EXPECT_EQ(buffer_, before);
}

TEST_F(ScalePort, NoSelectionNeverOpensOnThisMachine) {
  buffer_.fill(0xAA);

  // This goes through the real serial layer, where index -1 asks for COM0. A successful open would
  // have put 0x01 in the first buffer byte.
  EXPECT_FALSE(OpenScalePort(serial::SystemPorts(), port_, -1, buffer_));
  EXPECT_EQ(port_.Handle, nullptr);
  EXPECT_EQ(buffer_[0], 0xAA);
}

TEST_F(ScalePort, CloseOnlyClosesThePort) {
  opener_.Offer(line_);
  ASSERT_TRUE(OpenScalePort(opener_, port_, 0, buffer_));
  // Counting the events after opening lets the check below allow exactly one more, the close, so
  // any extra call while closing fails the test.
  const std::size_t openEvents = line_->Events().size();

  CloseScalePort(port_);

  EXPECT_EQ(port_.Handle, nullptr);
  ASSERT_EQ(line_->Events().size(), openEvents + 1);
  EXPECT_EQ(line_->Events().back().kind, Kind::Close);
}

TEST_F(ScalePort, ReopenRewritesTheRecords) {
  opener_.Offer(line_);
  ASSERT_TRUE(OpenScalePort(opener_, port_, 0, buffer_));
  CloseScalePort(port_);
  // Both records are overwritten with values that opening does not use, such as 110 baud. Without
  // this, values left from the first open would satisfy the checks even if the second open wrote
  // nothing.
  port_.Dcb = serial::DCB{};
  port_.Dcb.BaudRate = 110;
  port_.Timeouts = serial::COMMTIMEOUTS{1, 2, 3, 4, 5};
  auto second = std::make_shared<ScriptedLine>();
  opener_.Offer(second);

  ASSERT_TRUE(OpenScalePort(opener_, port_, 0, buffer_));

  EXPECT_EQ(port_.Dcb.BaudRate, 4800U);
  EXPECT_EQ(port_.Timeouts, kReadTotalOnlyTimeouts);
}

}  // namespace
