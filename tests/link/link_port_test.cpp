// Opening, configuring and closing the link port, and raising the poll priority.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "hand_frames.h"
#include "link_protocol.h"
#include "port_open_cases.h"
#include "priority_probe.h"
#include "scripted_port.h"
#include "system_ports.h"

namespace linktest {
namespace {

using linkwire::CloseLinkPort;
using linkwire::OpenLinkPort;
using linkwire::RaisePollPriority;
using testsupport::kClosingSequence;
using testsupport::kReadTotalOnlyTimeouts;
using testsupport::PortEvent;
using testsupport::PortNameCase;
using testsupport::ScriptedLine;
using testsupport::ScriptedOpener;
using Kind = PortEvent::Kind;

// Drives OpenLinkPort and CloseLinkPort through a ScriptedOpener that either refuses or hands out
// a ScriptedLine, which logs the port calls as events. The tests hold their own shared_ptr to the
// line, so the log can still be read after the port is closed. Order matters: an open logs queue
// sizes, state, timeouts and two escapes, and the tests index the log by those positions. The
// timeouts and device record belong to the test, so what an open leaves in them is checked too.
class LinkPortName : public testing::TestWithParam<PortNameCase> {};

TEST_P(LinkPortName, IsComAndTheDigitOnePlusTheIndex) {
  ScriptedOpener opener;
  // A refused open is enough here, because the opener notes the requested name even when it gives
  // no port.
  opener.Refuse();
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};

  EXPECT_EQ(OpenLinkPort(opener, GetParam().portIndex, "38400", timeouts, dcb), nullptr);
  EXPECT_EQ(opener.RequestedNames(), std::vector<std::string>{GetParam().name});
}

// Index 7 gives COM8, and -1, which stands for no selection, gives COM0 rather than being turned
// away before the opener is asked.
INSTANTIATE_TEST_SUITE_P(Link, LinkPortName,
                         testing::Values(PortNameCase{0, "COM1"}, PortNameCase{1, "COM2"},
                                         PortNameCase{7, "COM8"}, PortNameCase{-1, "COM0"}),
                         [](const auto& info) { return info.param.name; });

struct SpeedCase {
  std::string speedText;
  std::uint32_t baudRate;
};

class LinkPortConfiguration : public testing::TestWithParam<SpeedCase> {
 protected:
  std::shared_ptr<ScriptedLine> line_ = std::make_shared<ScriptedLine>();
  ScriptedOpener opener_;
  serial::COMMTIMEOUTS timeouts_{};
  serial::DCB dcb_{};
};

TEST_P(LinkPortConfiguration, Is8N2AtTheSpeedWithDtrUpAndRtsDown) {
  opener_.Offer(line_);
  serial::PortHandle port = OpenLinkPort(opener_, 1, GetParam().speedText, timeouts_, dcb_);

  ASSERT_NE(port, nullptr);
  EXPECT_EQ(opener_.RequestedNames(), std::vector<std::string>{"COM2"});
  // This must be an ASSERT: the checks below index events 0 to 4 and would run past the end of a
  // shorter log.
  ASSERT_EQ(line_->EventKinds(),
            (std::vector<Kind>{Kind::SetQueueSizes, Kind::SetState, Kind::SetTimeouts, Kind::Escape,
                               Kind::Escape}));
  const auto& events = line_->Events();
  EXPECT_EQ(events[0].inputQueue, 1024U);
  EXPECT_EQ(events[0].outputQueue, 1024U);

  const serial::DCB& applied = events[1].dcb;
  EXPECT_EQ(applied.BaudRate, GetParam().baudRate);
  EXPECT_EQ(applied.ByteSize, 8);
  EXPECT_EQ(applied.Parity, serial::ParityMode::None);
  EXPECT_EQ(applied.StopBits, serial::StopBitsMode::Two);
  EXPECT_EQ(applied.fDtrControl, serial::DtrControl::Enable);
  // With fOutX on, a received DC3 (0x13) would pause sending until DC1 (0x11) came. The CTS and
  // DSR flags would hold output back until the far end raised those lines.
  EXPECT_FALSE(applied.fOutX || applied.fInX || applied.fOutxCtsFlow || applied.fOutxDsrFlow)
      << "DC1 and DC3 must pass as data";
  // The caller's record must match what was applied, since a later open starts from it.
  EXPECT_EQ(dcb_, applied) << "the record is kept by the caller";

  EXPECT_EQ(events[2].timeouts, kReadTotalOnlyTimeouts);
  EXPECT_EQ(timeouts_, kReadTotalOnlyTimeouts);
  EXPECT_EQ(events[3].function, serial::CommFunction::SetDtr);
  EXPECT_EQ(events[4].function, serial::CommFunction::ClrRts);
}

INSTANTIATE_TEST_SUITE_P(Link, LinkPortConfiguration,
                         testing::Values(SpeedCase{"38400", 38400}, SpeedCase{"110", 110},
                                         SpeedCase{"9600", 9600}, SpeedCase{"256000", 256000}),
                         [](const auto& info) { return "Speed" + info.param.speedText; });

TEST(OpenLinkPort, FailedModemCallsDoNotStopTheOpen) {
  auto line = std::make_shared<ScriptedLine>();
  // Both modem calls fail, yet both must still be tried: the log has the same five events as a
  // good open, and the failed SetDtr does not keep ClrRts from following.
  line->SetEscapesFail(true);
  ScriptedOpener opener;
  opener.Offer(line);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};

  const serial::PortHandle port = OpenLinkPort(opener, 0, "38400", timeouts, dcb);

  EXPECT_NE(port, nullptr);
  const auto& events = line->Events();
  ASSERT_EQ(events.size(), 5U);
  EXPECT_EQ(events[3].function, serial::CommFunction::SetDtr);
  EXPECT_EQ(events[4].function, serial::CommFunction::ClrRts);
}

TEST(OpenLinkPort, FailedOpenFillsTheTimeoutsAndLeavesTheDeviceRecordAlone) {
  ScriptedOpener opener;
  opener.Refuse();
  // All five fields start at 7, so one that the open did not fill would show up in the comparison.
  serial::COMMTIMEOUTS timeouts{7, 7, 7, 7, 7};
  serial::DCB dcb{};
  // 1200 baud and 7 bits differ from the 38400 and 8 that a successful open would set, so a write
  // to the record before the failure would be noticed.
  dcb.BaudRate = 1200;
  dcb.ByteSize = 7;
  const serial::DCB before = dcb;

  EXPECT_EQ(OpenLinkPort(opener, 0, "38400", timeouts, dcb), nullptr);
  EXPECT_EQ(timeouts, kReadTotalOnlyTimeouts);
  EXPECT_EQ(dcb, before);
}

TEST(OpenLinkPort, NoSelectionNeverOpensOnThisMachine) {
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};

  // This one asks the machine's real ports, not a script. Index -1 becomes COM0, and the open must
  // fail without touching the record.
  EXPECT_EQ(OpenLinkPort(serial::SystemPorts(), -1, "38400", timeouts, dcb), nullptr);
  EXPECT_EQ(dcb, serial::DCB{});
}

TEST(OpenLinkPort, DeviceRecordCarriesOverWhenTheSpeedTextDoesNotParse) {
  auto first = std::make_shared<ScriptedLine>();
  auto second = std::make_shared<ScriptedLine>();
  ScriptedOpener opener;
  opener.Offer(first);
  opener.Offer(second);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};

  serial::PortHandle port = OpenLinkPort(opener, 0, "9600", timeouts, dcb);
  CloseLinkPort(port);
  // The same dcb goes into both opens and is the only link between them, so the 9600 expected on
  // the second line can only come from the first open.
  port = OpenLinkPort(opener, 0, "", timeouts, dcb);

  ASSERT_NE(port, nullptr);
  // at(1) throws if the second open logged too little, which guards the plain index on the next
  // line.
  ASSERT_EQ(second->EventKinds().at(1), Kind::SetState);
  const serial::DCB& applied = second->Events()[1].dcb;
  EXPECT_EQ(applied.BaudRate, 9600U);
  EXPECT_EQ(applied.ByteSize, 8);
  EXPECT_EQ(applied.StopBits, serial::StopBitsMode::Two);
  EXPECT_EQ(applied.fDtrControl, serial::DtrControl::Enable);
}

class CloseLink : public testing::TestWithParam<bool> {};

TEST_P(CloseLink, SendsTheClosingSequenceThenDrainsDropsDtrAndCloses) {
  auto line = std::make_shared<ScriptedLine>();
  // Set before the open, so in the failing variant the modem calls of the open fail as well as the
  // one in the close.
  line->SetEscapesFail(GetParam());
  ScriptedOpener opener;
  opener.Offer(line);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};
  serial::PortHandle port = OpenLinkPort(opener, 0, "38400", timeouts, dcb);
  ASSERT_NE(port, nullptr);
  // Counting the open's events first lets the checks below find the close's events without relying
  // on how many calls an open makes.
  const std::size_t openEvents = line->Events().size();

  CloseLinkPort(port);

  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(line->WriteCalls().size(), kClosingSequence.size()) << "one write call per byte";
  EXPECT_EQ(line->WrittenBytes(), kClosingSequence);
  const auto& events = line->Events();
  // The three extra events are Flush, the ClrDtr escape and Close. Flush has to come before DTR
  // drops, so that the closing sequence has left the queue by then, and Close must follow even
  // when ClrDtr fails.
  ASSERT_EQ(events.size(), openEvents + kClosingSequence.size() + 3);
  const std::size_t tail = openEvents + kClosingSequence.size();
  EXPECT_EQ(events[tail].kind, Kind::Flush);
  EXPECT_EQ(events[tail + 1].kind, Kind::Escape);
  EXPECT_EQ(events[tail + 1].function, serial::CommFunction::ClrDtr);
  EXPECT_EQ(events[tail + 2].kind, Kind::Close);
}

INSTANTIATE_TEST_SUITE_P(Link, CloseLink, testing::Bool(), [](const auto& info) {
  return info.param ? "ModemCallsFail" : "ModemCallsWork";
});

TEST(CloseLinkPort, LeavesANullPortAlone) {
  serial::PortHandle port;
  // A default PortHandle is null, so nothing may be sent or flushed through it.
  CloseLinkPort(port);
  EXPECT_EQ(port, nullptr);
}

TEST(RaisePollPriority, GivesTheStrongestSchedulingThePlatformGrants) {
  if (!testsupport::SchedulingCanBeStrengthened()) {
    GTEST_SKIP() << "this process may not raise any thread's priority";
  }
  testsupport::PrioritySnapshot before;
  testsupport::PrioritySnapshot after;
  // The raise runs in a thread of its own, so that a priority tied to the thread ends with it and
  // does not stay on the test runner's thread. Both snapshots must be taken inside that thread,
  // and join() makes them readable here.
  std::thread worker([&] {
    before = testsupport::TakePrioritySnapshot();
    RaisePollPriority();
    after = testsupport::TakePrioritySnapshot();
  });
  worker.join();
  EXPECT_TRUE(testsupport::IsRaisedToTheHighest(before, after));
}

}  // namespace
}  // namespace linktest
