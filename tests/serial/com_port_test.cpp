// COM names and the opening steps that the link and the scale port share.
#include "com_port.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port_open_cases.h"
#include "scripted_port.h"

namespace {

using testsupport::kReadTotalOnlyTimeouts;
using testsupport::PortEvent;
using testsupport::ScriptedLine;
using testsupport::ScriptedOpener;
using Kind = PortEvent::Kind;

// The index counts from zero, so 0 gives COM1 and 8 gives COM9. An index of -1, which a port list
// has when nothing is selected, still yields a name, COM0, and ComPortNumber reads no number from
// it.
TEST(ComPortName, IsComAndTheDigitOnePlusTheIndex) {
  const testsupport::PortNameCase cases[] = {{0, "COM1"}, {1, "COM2"}, {8, "COM9"}, {-1, "COM0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c);
    EXPECT_EQ(serial::ComPortName(c.portIndex), c.name);
  }
}

struct NumberCase {
  std::string_view name;
  std::optional<int> number;
};

// The whole name has to match: COM10 and "COM1:" give no number instead of being read as COM1, and
// a leading blank is not skipped. C0M1 has the digit zero in place of the letter.
constexpr NumberCase kNumberCases[] = {
    {"COM1", 1},
    {"COM9", 9},
    {"com3", 3},
    {"Com5", 5},
    {"cOm7", 7},
    {"COM0", std::nullopt},
    {"COM10", std::nullopt},
    {"COM", std::nullopt},
    {"", std::nullopt},
    {"LPT1", std::nullopt},
    {"COM1:", std::nullopt},
    {" COM1", std::nullopt},
    {"COMA", std::nullopt},
    {"C0M1", std::nullopt},
};

TEST(ComPortNumber, ReadsOneDigitOneToNineAfterComInEitherCase) {
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(serial::ComPortNumber(c.name), c.number);
  }
}

TEST(ComPortNumber, ReadsEveryNameThatComPortNameMakes) {
  // The index runs one below the port number, so index 0 must come back as 1.
  for (int index = serial::kFirstComPort - 1; index < serial::kLastComPort; ++index) {
    EXPECT_EQ(serial::ComPortNumber(serial::ComPortName(index)), index + 1);
  }
}

class OpenComPort : public testing::Test {
 protected:
  // Shared with the opener, so a test can still read the recorded events after handing the line
  // over.
  std::shared_ptr<ScriptedLine> line_ = std::make_shared<ScriptedLine>();
  ScriptedOpener opener_;
  serial::COMMTIMEOUTS timeouts_{};
  serial::DCB dcb_{};
};

TEST_F(OpenComPort, OpensByNameThenSetsQueuesStateAndTimeoutsAndNothingElse) {
  opener_.Offer(line_);
  const serial::PortHandle port = serial::OpenComPort(opener_, 3, "9600,O,7,1", timeouts_, dcb_);

  ASSERT_NE(port, nullptr);
  EXPECT_EQ(opener_.RequestedNames(), std::vector<std::string>{"COM4"});
  // The whole list is compared, so an extra call or another order fails too. It is an ASSERT
  // because the events are indexed below.
  ASSERT_EQ(line_->EventKinds(),
            (std::vector<Kind>{Kind::SetQueueSizes, Kind::SetState, Kind::SetTimeouts}));
  const auto& events = line_->Events();
  EXPECT_EQ(events[0].inputQueue, serial::kQueueSize);
  EXPECT_EQ(events[0].outputQueue, serial::kQueueSize);
  EXPECT_EQ(events[1].dcb.BaudRate, 9600U);
  EXPECT_EQ(events[1].dcb.Parity, serial::ParityMode::Odd);
  EXPECT_EQ(events[1].dcb.ByteSize, 7);
  EXPECT_EQ(events[1].dcb.StopBits, serial::StopBitsMode::One);
  EXPECT_EQ(events[1].dcb.fDtrControl, serial::DtrControl::Enable);
  EXPECT_EQ(events[1].dcb, dcb_) << "the record is the caller's";
  EXPECT_EQ(events[2].timeouts, kReadTotalOnlyTimeouts);
  EXPECT_EQ(timeouts_, kReadTotalOnlyTimeouts);
}

TEST_F(OpenComPort, AFailedOpenFillsTheTimeoutsOnlyAndLeavesTheReasonInTheOpener) {
  opener_.Refuse();
  // Sevens and 1200 baud are marks: the sevens must be overwritten although the open fails, while
  // 1200 must survive, so the 38400 of the settings text may not reach the record.
  timeouts_ = serial::COMMTIMEOUTS{7, 7, 7, 7, 7};
  dcb_.BaudRate = 1200;
  const serial::DCB before = dcb_;

  EXPECT_EQ(serial::OpenComPort(opener_, 0, "38400,N,8,2", timeouts_, dcb_), nullptr);
  EXPECT_EQ(timeouts_, kReadTotalOnlyTimeouts);
  EXPECT_EQ(dcb_, before);
  EXPECT_FALSE(opener_.LastError().osText.empty());
}

TEST_F(OpenComPort, LineSettingsThatDoNotParseLeaveTheRecordAsItWasWithDtrEnabled) {
  opener_.Offer(line_);
  // The baud rate in the text below is empty. Even parity differs from the N that follows it, so a
  // partly applied text would show.
  dcb_.BaudRate = 4800;
  dcb_.ByteSize = 8;
  dcb_.Parity = serial::ParityMode::Even;
  const serial::PortHandle port = serial::OpenComPort(opener_, 0, ",N,8,2", timeouts_, dcb_);

  ASSERT_NE(port, nullptr);
  // Event 1 is SetState, after the queue sizes; the port still opens and gets the caller's earlier
  // values.
  const serial::DCB& applied = line_->Events().at(1).dcb;
  EXPECT_EQ(applied.BaudRate, 4800U);
  EXPECT_EQ(applied.Parity, serial::ParityMode::Even);
  EXPECT_EQ(applied.fDtrControl, serial::DtrControl::Enable);
}

}  // namespace
