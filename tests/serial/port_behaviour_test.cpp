// The serial layer's behaviours over a real line, written once and run against the backend
// of the platform the tests are built for (POSIX termios over a pseudo-terminal; the Windows
// comm functions under Wine over a COM port mapped to one).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "comm_timeouts.h"
#include "port_failure_text.h"
#include "port_fixture.h"
#include "port_limits.h"
#include "system_ports.h"

namespace {

using namespace std::chrono_literals;
using serialtest::Behaviour;
using serialtest::Clock;
using serialtest::PortParamTest;
using serialtest::PortTest;

// Bytes sent by the device reach the port a moment later; cases that need them "already
// there" wait this long first.
constexpr auto kSettle = 50ms;
// Timing bounds stay this loose below and above the expected time.
constexpr auto kEarlySlack = 50ms;
constexpr auto kLateSlack = 100ms;
// "At once" for a call on a vanished device: well below the 1 s drain bound and the 2 s write
// guard that a call would wait out if it did not notice the device had gone, and loose enough
// for a loaded machine.
constexpr auto kGoneNoticed = 500ms;

// Counts up from first and wraps after 0xFF: Bytes(4) gives 0x30 to 0x33, and Bytes(256, 0) gives
// each byte value once. Distinct neighbours make a lost or swapped byte visible.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0x30) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// Sets the three read members only; the write members keep the defaults of COMMTIMEOUTS.
serial::COMMTIMEOUTS Reads(std::uint32_t interval, std::uint32_t multiplier,
                           std::uint32_t constant) {
  serial::COMMTIMEOUTS t;
  t.ReadIntervalTimeout = interval;
  t.ReadTotalTimeoutMultiplier = multiplier;
  t.ReadTotalTimeoutConstant = constant;
  return t;
}

// --- Opening -------------------------------------------------------------------------------

TEST(PortOpening, AComNameOpensTheDeviceItsMappingNames) {
  const auto device = serialtest::DeviceEnd::Create();
  ASSERT_TRUE(device->Ok()) << device->Error();
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(4, device->PortDevice());
  EXPECT_EQ(opener.Describe("COM4"), device->PortDevice());

  auto port = opener.Open("COM4");
  ASSERT_NE(port, nullptr) << opener.LastError().osText;
  serial::DCB dcb;
  ASSERT_TRUE(serial::BuildCommDCB("COM4:9600,N,8,2", dcb));
  ASSERT_TRUE(port->SetState(dcb)) << port->LastError().osText;
  const std::vector<std::uint8_t> bytes{0x06, 0xFF, 0x13};
  EXPECT_TRUE(port->Write(bytes).ok) << port->LastError().osText;
  EXPECT_EQ(device->Receive(bytes.size(), 500ms), bytes);
}

TEST(PortOpening, ASecondOpenOfAHeldPortIsRefusedUntilItIsReleased) {
  const auto device = serialtest::DeviceEnd::Create();
  ASSERT_TRUE(device->Ok()) << device->Error();
  serial::SystemPortOpener linkSide;
  serial::SystemPortOpener otherSide;
  linkSide.Map().SetOverride(1, device->PortDevice());
  otherSide.Map().SetOverride(3, device->PortDevice());
  auto held = linkSide.Open("COM1");
  ASSERT_NE(held, nullptr) << linkSide.LastError().osText;
  EXPECT_EQ(otherSide.Open("COM3"), nullptr);
  EXPECT_EQ(otherSide.LastError().kind, serial::PortErrorKind::Busy)
      << otherSide.LastError().osText;
  EXPECT_NE(otherSide.LastError().osText.find(device->PortDevice()), std::string::npos)
      << otherSide.LastError().osText;
  EXPECT_NE(serial::LastOpenFailureText(otherSide, "COM3").find("занят другой программой"),
            std::string::npos);

  held.reset();
  EXPECT_NE(otherSide.Open("COM3"), nullptr) << otherSide.LastError().osText;
}

TEST(PortOpening, APortWhoseDeviceWentAwayLeavesThatAgainstItsNameOnceClosed) {
  const auto device = serialtest::DeviceEnd::Create();
  ASSERT_TRUE(device->Ok()) << device->Error();
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(2, device->PortDevice());
  auto port = opener.Open("COM2");
  ASSERT_NE(port, nullptr) << opener.LastError().osText;
  ASSERT_TRUE(port->SetTimeouts(serialtest::ReadTimeout(serialtest::kReadTimeoutMs)));
  device->Vanish();
  std::uint8_t byte = 0;
  port->Read({&byte, 1});
  ASSERT_TRUE(port->DeviceGone());

  port.reset();
  const std::optional<serial::PortError> problem = opener.Problem("COM2");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, serial::PortErrorKind::DeviceGone);
  EXPECT_FALSE(problem->osText.empty());
  EXPECT_NE(serial::PortHint(opener, "COM2").find("пропало"), std::string::npos);
}

TEST(PortOpening, APortClosedWithItsDeviceThereLeavesNothingAgainstItsName) {
  const auto device = serialtest::DeviceEnd::Create();
  ASSERT_TRUE(device->Ok()) << device->Error();
  serial::SystemPortOpener opener;
  opener.Map().SetOverride(2, device->PortDevice());
  auto port = opener.Open("COM2");
  ASSERT_NE(port, nullptr) << opener.LastError().osText;
  port.reset();
  EXPECT_EQ(opener.Problem("COM2"), std::nullopt);
}

// --- Why a port does not open, in the user's words -----------------------------------------

struct ReasonCase {
  std::string_view name;
  std::optional<std::string> mapping;  // the [Ports] entry of COM9; nullopt: none
  serial::PortErrorKind kind;
  std::vector<std::string> says;  // in the port's tooltip
};

void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }

const ReasonCase kReasonCases[] = {
    // No machine of ours has a ninth serial port.
    {"AComNumberTheSystemDoesNotHave",
     std::nullopt,
     serial::PortErrorKind::NoSuchDevice,
     {"В системе нет порта COM9", "[Ports]"}},
    {"AMalformedEntryQuotedAsWritten",
     "serial/COM3",
     serial::PortErrorKind::BadDeviceName,
     {"Запись COM9", "«serial/COM3»"}},
    {"ADeviceThatIsNoSerialLine",
     serialtest::DeviceThatIsNoSerialLine(),
     serial::PortErrorKind::NotSerialLine,
     {"не последовательный порт", "«" + serialtest::DeviceThatIsNoSerialLine() + "»"}},
};

class OpenFailureReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(OpenFailureReason, NamesTheSpecificCause) {
  const ReasonCase& c = GetParam();
  serial::SystemPortOpener opener;
  if (c.mapping) opener.Map().SetOverride(9, *c.mapping);
  EXPECT_EQ(opener.Open("COM9"), nullptr);
  EXPECT_EQ(opener.LastError().kind, c.kind) << opener.LastError().osText;
  const std::string text = serial::LastOpenFailureText(opener, "COM9");
  const std::string hint = serial::PortHint(opener, "COM9");
  for (const std::string& part : c.says) {
    EXPECT_NE(text.find(part), std::string::npos) << text;
    EXPECT_NE(hint.find(part), std::string::npos) << hint;
  }
}

INSTANTIATE_TEST_SUITE_P(Port, OpenFailureReason, testing::ValuesIn(kReasonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Configuration -------------------------------------------------------------------------

TEST_F(PortTest, ARecordWithoutSpeedOrWithWrongDataBitsIsRefused) {
  serial::DCB noSpeed = serialtest::LinkLine();
  noSpeed.BaudRate = 0;  // would hang the line up
  serial::DCB nineBits = serialtest::LinkLine();
  nineBits.ByteSize = 9;
  for (const serial::DCB& dcb : {serial::DCB{}, noSpeed, nineBits}) {
    EXPECT_FALSE(port_->SetState(dcb));
    EXPECT_FALSE(port_->LastError().osText.empty());
  }
  // The line is still usable as it was set.
  const auto bytes = Bytes(4);
  EXPECT_TRUE(port_->Write(bytes).ok) << port_->LastError().osText;
  EXPECT_EQ(device_->Receive(bytes.size(), 500ms), bytes);
}

TEST_F(PortTest, ModemLinesOfTheRecordDoNotFailTheStateOnAPseudoTerminal) {
  // A pseudo-terminal has no DTR or RTS; raising them is refused, and that must not make
  // the line settings look failed.
  serial::DCB dcb = serialtest::LinkLine();
  ASSERT_EQ(dcb.fDtrControl, serial::DtrControl::Enable);
  EXPECT_TRUE(port_->SetState(dcb)) << port_->LastError().osText;
}

TEST_F(PortTest, EscapeReportsTheRefusalOfAPseudoTerminal) {
  const serial::CommFunction functions[] = {
      serial::CommFunction::SetDtr, serial::CommFunction::ClrDtr, serial::CommFunction::SetRts,
      serial::CommFunction::ClrRts};
  for (const auto function : functions) {
    SCOPED_TRACE(static_cast<int>(function));
    EXPECT_FALSE(port_->Escape(function));
    EXPECT_FALSE(port_->LastError().osText.empty());
  }
}

TEST_F(PortTest, QueueSizesAndTimeoutsAreAccepted) {
  EXPECT_TRUE(port_->SetQueueSizes(1024, 1024)) << port_->LastError().osText;
  EXPECT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(150))) << port_->LastError().osText;
}

// --- Reading -------------------------------------------------------------------------------

struct ReadTimingCase {
  std::string_view name;
  serial::COMMTIMEOUTS timeouts;
  std::size_t waiting;  // bytes on the line before the call
  std::size_t asked;
  std::size_t delivered;
  std::chrono::milliseconds after;  // expected duration of the call
  // A line that cannot show this behaviour skips the case instead of failing it.
  Behaviour needs = Behaviour::None;
};

// The total limit is the multiplier times the bytes asked for, plus the constant: Reads(0, 20, 50)
// with 5 bytes asked gives 20 * 5 + 50 = 150 ms. In the interval case the 50 ms gap after the last
// byte ends the read long before its 1000 ms constant. kMaxTimeout as the interval means no
// waiting, unless the multiplier is kMaxTimeout too: then the read waits up to the constant for a
// first byte.
const ReadTimingCase kReadTimingCases[] = {
    {"NothingThereTimesOutAfterTheConstant", Reads(0, 0, 150), 0, 1, 0, 150ms},
    {"AByteAlreadyThereComesBackAtOnce", Reads(0, 0, 150), 1, 1, 1, 0ms},
    {"AShortArrivalReturnsWhatCameByTheDeadline", Reads(0, 0, 150), 3, 8, 3, 150ms},
    {"AllAskedBytesThereReturnAtOnce", Reads(0, 0, 150), 8, 8, 8, 0ms},
    {"MultiplierCountsPerAskedByte", Reads(0, 20, 50), 0, 5, 0, 150ms},
    {"IntervalEndsTheReadAfterTheLastByte", Reads(50, 0, 1000), 1, 4, 1, 50ms},
    {"MaxIntervalReturnsAtOnceWithWhatIsThere", Reads(serial::kMaxTimeout, 0, 0), 2, 8, 2, 0ms},
    {"MaxIntervalReturnsAtOnceWithNothing", Reads(serial::kMaxTimeout, 0, 0), 0, 8, 0, 0ms},
    {"MaxIntervalAndMultiplierReturnOnAnyByte",
     Reads(serial::kMaxTimeout, serial::kMaxTimeout, 150), 3, 8, 3, 0ms,
     Behaviour::ReturnsOnAnyByte},
    {"MaxIntervalAndMultiplierWaitTheConstantForNone",
     Reads(serial::kMaxTimeout, serial::kMaxTimeout, 150), 0, 8, 0, 150ms},
};

// GoogleTest prints the case by its name, not as a dump of its bytes.
void PrintTo(const ReadTimingCase& c, std::ostream* out) { *out << c.name; }

class ReadTiming : public PortParamTest<ReadTimingCase> {};

TEST_P(ReadTiming, ReturnsTheArrivedBytesInTime) {
  const ReadTimingCase& c = GetParam();
  if (!Shows(c.needs)) {
    GTEST_SKIP() << device_->WhyNot(c.needs);
  }
  ASSERT_TRUE(port_->SetTimeouts(c.timeouts));
  const auto waiting = Bytes(c.waiting);
  ASSERT_TRUE(device_->Send(waiting));
  std::this_thread::sleep_for(kSettle);

  std::vector<std::uint8_t> buffer(c.asked);
  const auto start = Clock::now();
  const serial::ReadResult result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;

  EXPECT_TRUE(result.ok) << port_->LastError().osText;
  ASSERT_EQ(result.count, c.delivered);
  EXPECT_EQ(std::vector(buffer.begin(), buffer.begin() + static_cast<long>(result.count)),
            std::vector(waiting.begin(), waiting.begin() + static_cast<long>(c.delivered)));
  EXPECT_GE(elapsed, c.after - kEarlySlack);
  EXPECT_LE(elapsed, c.after + kLateSlack);
}

// The name becomes part of the test's name, so each one has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Port, ReadTiming, testing::ValuesIn(kReadTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortTest, AFrameReadByteByByteComesAtOnceAndTheReadAfterItTimesOut) {
  // The link test reads a reply one byte per call, each under the 150 ms total time-out.
  const auto frame = Bytes(12);
  ASSERT_TRUE(device_->Send(frame));
  std::this_thread::sleep_for(kSettle);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "byte " << i);
    std::uint8_t byte = 0;
    const auto start = Clock::now();
    const auto result = port_->Read({&byte, 1});
    EXPECT_LT(Clock::now() - start, kLateSlack);
    EXPECT_TRUE(result.ok) << port_->LastError().osText;
    ASSERT_EQ(result.count, 1u);
    EXPECT_EQ(byte, frame[i]);
  }
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  const auto result = port_->Read({&byte, 1});
  const auto elapsed = Clock::now() - start;
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.count, 0u);
  EXPECT_GE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} - kEarlySlack);
  EXPECT_LE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} + kLateSlack);
}

TEST_F(PortTest, AByteArrivingDuringTheReadEndsItAtOnce) {
  constexpr auto kArrival = 30ms;
  // The time-out is far above the bound checked below, 30 + 100 = 130 ms, so a read that sleeps
  // through to its deadline cannot pass.
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(1000)));
  std::thread device([&] {
    std::this_thread::sleep_for(kArrival);
    device_->Send(Bytes(1));
  });
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  const auto result = port_->Read({&byte, 1});
  const auto elapsed = Clock::now() - start;
  device.join();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.count, 1u);
  EXPECT_LE(elapsed, kArrival + kLateSlack);
}

TEST_F(PortTest, AllReadTimeoutsZeroWaitForEveryByte) {
  constexpr auto kSecondHalf = 300ms;
  // With all members zero there is no deadline, so only the arrival of all four bytes can end this
  // read.
  ASSERT_TRUE(port_->SetTimeouts(serial::COMMTIMEOUTS{}));
  const auto sent = Bytes(4);
  std::thread device([&] {
    device_->Send(std::span(sent).first(2));
    std::this_thread::sleep_for(kSecondHalf);
    device_->Send(std::span(sent).last(2));
  });
  std::vector<std::uint8_t> buffer(4);
  const auto start = Clock::now();
  const auto result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;
  device.join();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.count, 4u);
  EXPECT_EQ(buffer, sent);
  // The last two bytes leave the device 300 ms after the first two. A read that returned with the
  // first half would end too early for this bound, and with a count of 2.
  EXPECT_GE(elapsed, kSecondHalf - kEarlySlack);
}

TEST_F(PortTest, EveryByteValuePassesUnchangedBothWays) {
  // CR, LF, XON/XOFF, the interrupt and end-of-file characters and 0xFF among them: a line
  // that is not raw would translate, swallow or act on some of these.
  const auto all = Bytes(256, 0);

  const auto written = port_->Write(all);
  EXPECT_TRUE(written.ok) << port_->LastError().osText;
  EXPECT_EQ(written.count, all.size());
  EXPECT_EQ(device_->Receive(all.size() + 1, 500ms), all);

  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(500)));
  ASSERT_TRUE(device_->Send(all));
  std::vector<std::uint8_t> received(all.size());
  const auto read = port_->Read(received);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.count, all.size());
  EXPECT_EQ(received, all);
  EXPECT_TRUE(device_->Receive(1, 100ms).empty()) << "the port echoed what it received";
}

// --- The input queue -----------------------------------------------------------------------

// Bytes that arrive while the input queue is full are dropped, as on a driver overrun, and
// counted; the queued ones are read in order. Less than the system's own line buffer is sent,
// so that all of it is there when the port first looks.
TEST_F(PortTest, InputIsHeldToTheQueueSizeAndTheRestIsCountedAsDropped) {
  constexpr std::size_t kQueue = 1024;
  constexpr std::size_t kSent = 3000;
  constexpr auto kAllThere = 300ms;
  ASSERT_TRUE(port_->SetQueueSizes(kQueue, kQueue));
  std::vector<std::uint8_t> sent(kSent);
  for (std::size_t i = 0; i < kSent; ++i) sent[i] = static_cast<std::uint8_t>(i % 251);
  ASSERT_TRUE(device_->Send(sent));
  std::this_thread::sleep_for(kAllThere);

  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(50)));
  std::vector<std::uint8_t> received;
  for (std::size_t reads = 0; reads <= kSent; ++reads) {  // one read per byte, as the link reads
    std::uint8_t byte = 0;
    const auto result = port_->Read({&byte, 1});
    ASSERT_TRUE(result.ok) << port_->LastError().osText;
    if (result.count == 0) break;
    received.push_back(byte);
  }
  EXPECT_EQ(received, std::vector(sent.begin(), sent.begin() + kQueue));
  EXPECT_EQ(port_->DroppedInputBytes(), kSent - kQueue);
}

// Only what finds the queue full is dropped: bytes that come once it has room are kept.
TEST_F(PortTest, BytesBehindAFullQueueThatArriveOnceItHasRoomAreKept) {
  constexpr std::size_t kQueue = 4;
  ASSERT_TRUE(port_->SetQueueSizes(kQueue, kQueue));
  ASSERT_TRUE(device_->Send(Bytes(6)));
  std::this_thread::sleep_for(kSettle);
  std::vector<std::uint8_t> first(kQueue);
  ASSERT_EQ(port_->Read(first).count, kQueue);
  EXPECT_EQ(first, Bytes(kQueue));
  EXPECT_EQ(port_->DroppedInputBytes(), 2u);

  ASSERT_TRUE(device_->Send(Bytes(3, 0x40)));
  std::vector<std::uint8_t> later(3);
  EXPECT_EQ(port_->Read(later).count, 3u);
  EXPECT_EQ(later, Bytes(3, 0x40));
  EXPECT_EQ(port_->DroppedInputBytes(), 2u);
}

// --- A vanished device ---------------------------------------------------------------------

TEST_F(PortTest, ReadsOnAVanishedDeviceWaitOutTheirTimeoutAsASilentLineDoes) {
  // Five reads of 150 ms take about 750 ms on the wall clock. A loop that polled the dead line
  // without sleeping would use CPU time of that order, far above the 50 ms budget.
  constexpr int kReads = 5;
  constexpr auto kCpuBudget = 50ms;
  device_->Vanish();

  const auto cpuStart = serialtest::ProcessCpuTime();
  for (int i = 0; i < kReads; ++i) {
    SCOPED_TRACE(i);
    std::uint8_t byte = 0;
    const auto start = Clock::now();
    const auto result = port_->Read({&byte, 1});
    const auto elapsed = Clock::now() - start;
    // The failure is reported only after the full time-out. A caller that reads in a loop is thus
    // slowed down as on a silent line, although each read fails.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.count, 0u);
    EXPECT_GE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} - kEarlySlack);
    EXPECT_LE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} + kLateSlack);
  }
  EXPECT_LT(serialtest::ProcessCpuTime() - cpuStart, kCpuBudget) << "the reads spun";
  EXPECT_TRUE(port_->DeviceGone());
  EXPECT_EQ(port_->LastError().kind, serial::PortErrorKind::DeviceGone);
}

TEST_F(PortTest, AllReadTimeoutsZeroStillEndWhenTheDeviceVanishes) {
  if (!Shows(Behaviour::ReadsSeeVanish)) {
    GTEST_SKIP() << device_->WhyNot(Behaviour::ReadsSeeVanish);
  }
  constexpr auto kVanish = 100ms;
  // Without a time-out nothing but the vanishing can end this read. If it went unnoticed, the join
  // below would never be reached.
  ASSERT_TRUE(port_->SetTimeouts(serial::COMMTIMEOUTS{}));
  std::thread device([&] {
    std::this_thread::sleep_for(kVanish);
    device_->Vanish();
  });
  std::vector<std::uint8_t> buffer(4);
  const auto start = Clock::now();
  const auto result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;
  device.join();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.count, 0u);
  EXPECT_LE(elapsed, kVanish + kLateSlack);
}

TEST_F(PortTest, AReadThatMeetsAVanishingDeviceKeepsTheBytesThatCameBefore) {
  // A pseudo-terminal drops a slave's unread input when the master closes, so the bytes are
  // sent while the read is already waiting, and the device vanishes only after that. The
  // read then waits out its time-out with them, as on a line that went silent.
  constexpr auto kArrival = 30ms;
  constexpr auto kVanish = 100ms;
  constexpr auto kTimeout = 500ms;
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(kTimeout.count())));
  const auto sent = Bytes(3);
  std::thread device([&] {
    std::this_thread::sleep_for(kArrival);
    device_->Send(sent);
    // Sleeps only for the rest, so that the device vanishes 100 ms after the thread began and not
    // 130 ms.
    std::this_thread::sleep_for(kVanish - kArrival);
    device_->Vanish();
  });
  std::vector<std::uint8_t> buffer(8);
  const auto start = Clock::now();
  const auto result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;
  // Joined before the checks: a failing ASSERT returns from the test, and destroying a std::thread
  // that is still joinable ends the program.
  device.join();
  // A failed read can still carry data: ok is false while count is 3, so a caller must look at the
  // count as well.
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(result.count, sent.size());
  EXPECT_EQ(std::vector(buffer.begin(), buffer.begin() + 3), sent);
  // The device is gone after about 100 ms, so the lower bound of 450 ms shows that the read did
  // not end at that moment.
  EXPECT_GE(elapsed, kTimeout - kEarlySlack);
  EXPECT_LE(elapsed, kTimeout + kLateSlack);
  EXPECT_TRUE(port_->DeviceGone());
}

TEST_F(PortTest, AWriteOnAVanishedDeviceFailsAtOnce) {
  device_->Vanish();
  const auto start = Clock::now();
  const auto result = port_->Write(Bytes(24));
  EXPECT_FALSE(result.ok);
  EXPECT_LT(Clock::now() - start, kGoneNoticed);
  EXPECT_FALSE(port_->LastError().osText.empty());
  EXPECT_TRUE(port_->DeviceGone());
}

TEST_F(PortTest, FlushOnAVanishedDeviceFailsAtOnce) {
  ASSERT_TRUE(port_->Write(std::vector<std::uint8_t>(20, 0xFF)).ok);
  device_->Vanish();
  const auto start = Clock::now();
  EXPECT_FALSE(port_->Flush());
  EXPECT_LT(Clock::now() - start, kGoneNoticed);
  EXPECT_FALSE(port_->LastError().osText.empty());
}

// --- Writing -------------------------------------------------------------------------------

TEST_F(PortTest, FlushReturnsOnceWrittenBytesHaveLeft) {
  const std::vector<std::uint8_t> frame(20, 0xFF);
  ASSERT_TRUE(port_->Write(frame).ok);
  const auto start = Clock::now();
  EXPECT_TRUE(port_->Flush()) << port_->LastError().osText;
  EXPECT_LT(Clock::now() - start, 500ms);
  EXPECT_EQ(device_->Receive(frame.size(), 500ms), frame);
}

// The device takes nothing, so the line's queues fill and stay full. They are filled under a
// write time-out, twice, so that room the system makes late while it moves bytes between its
// buffers is taken before the measured writes; then writes have no limit.
void FillTheOutputQueues(serial::Port& port) {
  constexpr std::uint32_t kFillLimitMs = 300;
  constexpr std::size_t kMoreThanTheQueuesHold = 1 << 20;
  const std::vector<std::uint8_t> flood(kMoreThanTheQueuesHold, 0x55);
  // ReadTimeout leaves the write members at their defaults, so the write limit is added here and
  // dropped again by the last SetTimeouts.
  serial::COMMTIMEOUTS filling = serialtest::ReadTimeout(150);
  filling.WriteTotalTimeoutConstant = kFillLimitMs;
  ASSERT_TRUE(port.SetTimeouts(filling));
  for (int round = 0; round < 2; ++round) {
    // A count short of the 1 MiB flood shows that the queues are full. The ASSERT macros need a
    // void function and leave only this helper, not the test that called it.
    ASSERT_LT(port.Write(flood).count, flood.size());
  }
  ASSERT_TRUE(port.SetTimeouts(serialtest::ReadTimeout(150)));
}

TEST_F(PortTest, AWriteThatMakesNoProgressGivesUpAfterTheStallGuard) {
  FillTheOutputQueues(*port_);

  const std::vector<std::uint8_t> frame(24, 0xFF);
  const auto start = Clock::now();
  const auto result = port_->Write(frame);
  const auto elapsed = Clock::now() - start;
  EXPECT_FALSE(result.ok);
  EXPECT_LT(result.count, frame.size());
  EXPECT_FALSE(port_->LastError().osText.empty());
  EXPECT_GE(elapsed, serial::kWriteStallGuard - kEarlySlack);
  EXPECT_LE(elapsed, serial::kWriteStallGuard + 1500ms);
}

TEST_F(PortTest, AfterAStallWritesFailAtOnceUntilTheLineTakesBytesAgain) {
  FillTheOutputQueues(*port_);
  const std::vector<std::uint8_t> byte{0xFF};
  ASSERT_FALSE(port_->Write(byte).ok);  // waits out the stall guard once

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto start = Clock::now();
    EXPECT_FALSE(port_->Write(byte).ok);
    EXPECT_LT(Clock::now() - start, kLateSlack) << "a second stall guard was waited out";
  }

  // The device reads again: the queues empty and the next write goes through.
  constexpr auto kDrainLimit = 5s;
  constexpr std::size_t kChunk = 1 << 16;
  for (const auto end = Clock::now() + kDrainLimit; Clock::now() < end;) {
    if (device_->Receive(kChunk, 100ms).empty()) {
      break;
    }
  }
  const auto result = port_->Write(byte);
  EXPECT_TRUE(result.ok) << port_->LastError().osText;
  EXPECT_EQ(result.count, 1u);
}

TEST_F(PortTest, AConfiguredWriteTimeoutEndsWithAShortCountNotAnError) {
  constexpr std::uint32_t kWriteLimitMs = 200;
  constexpr std::size_t kMoreThanTheQueuesHold = 1 << 20;
  serial::COMMTIMEOUTS timeouts = serialtest::ReadTimeout(150);
  timeouts.WriteTotalTimeoutConstant = kWriteLimitMs;
  ASSERT_TRUE(port_->SetTimeouts(timeouts));
  const std::vector<std::uint8_t> data(kMoreThanTheQueuesHold, 0x55);
  const auto start = Clock::now();
  const auto result = port_->Write(data);
  const auto elapsed = Clock::now() - start;
  // A limit the caller set is a normal end, reported by the short count alone, whereas giving up
  // after the stall guard gives ok == false.
  EXPECT_TRUE(result.ok);
  EXPECT_LT(result.count, data.size());
  EXPECT_GE(elapsed, std::chrono::milliseconds{kWriteLimitMs} - kEarlySlack);
  EXPECT_LE(elapsed, std::chrono::milliseconds{kWriteLimitMs} + kLateSlack);
}

}  // namespace
