// Reads and writes of the POSIX backend over a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

#include "comm_timeouts.h"
#include "posix_port.h"
#include "pty_port_fixture.h"

namespace {

using namespace std::chrono_literals;
using serialtest::Clock;
using serialtest::PtyPortParamTest;
using serialtest::PtyPortTest;

// Bytes written to the master reach the slave through the kernel's flip buffer a moment
// later; cases that need them "already there" wait this long first.
constexpr auto kSettle = 50ms;
// Timing bounds stay this loose below and above the expected time.
constexpr auto kEarlySlack = 50ms;
constexpr auto kLateSlack = 100ms;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0x30) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

serial::COMMTIMEOUTS Reads(std::uint32_t interval, std::uint32_t multiplier,
                           std::uint32_t constant) {
  serial::COMMTIMEOUTS t;
  t.ReadIntervalTimeout = interval;
  t.ReadTotalTimeoutMultiplier = multiplier;
  t.ReadTotalTimeoutConstant = constant;
  return t;
}

struct ReadTimingCase {
  std::string_view name;
  serial::COMMTIMEOUTS timeouts;
  std::size_t waiting;  // bytes on the line before the call
  std::size_t asked;
  std::size_t delivered;
  std::chrono::milliseconds after;  // expected duration of the call
};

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
     Reads(serial::kMaxTimeout, serial::kMaxTimeout, 150), 3, 8, 3, 0ms},
    {"MaxIntervalAndMultiplierWaitTheConstantForNone",
     Reads(serial::kMaxTimeout, serial::kMaxTimeout, 150), 0, 8, 0, 150ms},
};

void PrintTo(const ReadTimingCase& c, std::ostream* os) { *os << c.name; }

class ReadTiming : public PtyPortParamTest<ReadTimingCase> {};

TEST_P(ReadTiming, ReturnsTheArrivedBytesInTime) {
  const ReadTimingCase& c = GetParam();
  ASSERT_TRUE(port_->SetTimeouts(c.timeouts));
  const auto waiting = Bytes(c.waiting);
  ASSERT_TRUE(pair_.WriteToMaster(waiting));
  std::this_thread::sleep_for(kSettle);

  std::vector<std::uint8_t> buffer(c.asked);
  const auto start = Clock::now();
  const serial::ReadResult result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;

  EXPECT_TRUE(result.ok) << port_->LastErrorText();
  ASSERT_EQ(result.count, c.delivered);
  EXPECT_EQ(std::vector(buffer.begin(), buffer.begin() + static_cast<long>(result.count)),
            std::vector(waiting.begin(), waiting.begin() + static_cast<long>(c.delivered)));
  EXPECT_GE(elapsed, c.after - kEarlySlack);
  EXPECT_LE(elapsed, c.after + kLateSlack);
}

INSTANTIATE_TEST_SUITE_P(PosixPort, ReadTiming, testing::ValuesIn(kReadTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtyPortTest, AByteArrivingDuringTheReadEndsItAtOnce) {
  constexpr auto kArrival = 30ms;
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(1000)));
  std::thread device([&] {
    std::this_thread::sleep_for(kArrival);
    pair_.WriteToMaster(Bytes(1));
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

TEST_F(PtyPortTest, AllReadTimeoutsZeroWaitForEveryByte) {
  constexpr auto kSecondHalf = 300ms;
  ASSERT_TRUE(port_->SetTimeouts(serial::COMMTIMEOUTS{}));
  const auto sent = Bytes(4);
  std::thread device([&] {
    pair_.WriteToMaster(std::span(sent).first(2));
    std::this_thread::sleep_for(kSecondHalf);
    pair_.WriteToMaster(std::span(sent).last(2));
  });
  std::vector<std::uint8_t> buffer(4);
  const auto start = Clock::now();
  const auto result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;
  device.join();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.count, 4u);
  EXPECT_EQ(buffer, sent);
  EXPECT_GE(elapsed, kSecondHalf - kEarlySlack);
}

TEST_F(PtyPortTest, AllReadTimeoutsZeroStillEndWhenTheDeviceVanishes) {
  constexpr auto kVanish = 100ms;
  ASSERT_TRUE(port_->SetTimeouts(serial::COMMTIMEOUTS{}));
  std::thread device([&] {
    std::this_thread::sleep_for(kVanish);
    pair_.CloseMaster();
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

TEST_F(PtyPortTest, EveryByteValuePassesUnchangedBothWays) {
  // CR, LF, XON/XOFF, the interrupt and end-of-file characters and 0xFF among them: a line
  // that is not raw would translate, swallow or act on some of these.
  const auto all = Bytes(256, 0);

  const auto written = port_->Write(all);
  EXPECT_TRUE(written.ok) << port_->LastErrorText();
  EXPECT_EQ(written.count, all.size());
  EXPECT_EQ(pair_.ReadFromMaster(all.size() + 1, 500ms), all);

  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(500)));
  ASSERT_TRUE(pair_.WriteToMaster(all));
  std::vector<std::uint8_t> received(all.size());
  const auto read = port_->Read(received);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.count, all.size());
  EXPECT_EQ(received, all);
  EXPECT_TRUE(pair_.ReadFromMaster(1, 100ms).empty()) << "the port echoed what it received";
}

TEST_F(PtyPortTest, ReadsOnAVanishedDeviceWaitOutTheirTimeoutAsASilentLineDoes) {
  constexpr int kReads = 5;
  constexpr auto kCpuBudget = 50ms;
  pair_.CloseMaster();

  const auto cpuStart = serialtest::ProcessCpuTime();
  for (int i = 0; i < kReads; ++i) {
    SCOPED_TRACE(i);
    std::uint8_t byte = 0;
    const auto start = Clock::now();
    const auto result = port_->Read({&byte, 1});
    const auto elapsed = Clock::now() - start;
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.count, 0u);
    EXPECT_GE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} - kEarlySlack);
    EXPECT_LE(elapsed, std::chrono::milliseconds{serialtest::kReadTimeoutMs} + kLateSlack);
  }
  EXPECT_LT(serialtest::ProcessCpuTime() - cpuStart, kCpuBudget) << "the reads spun";
  EXPECT_TRUE(port_->DeviceGone());
  EXPECT_EQ(port_->LastError().kind, serial::PortErrorKind::DeviceGone);
}

TEST_F(PtyPortTest, AReadThatMeetsAVanishingDeviceKeepsTheBytesThatCameBefore) {
  // The kernel drops a slave's unread input when the master closes, so the bytes are sent
  // while the read is already waiting, and the master closes only after that. The read then
  // waits out its time-out with them, as on a line that went silent.
  constexpr auto kArrival = 30ms;
  constexpr auto kVanish = 100ms;
  constexpr auto kTimeout = 500ms;
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(kTimeout.count())));
  const auto sent = Bytes(3);
  std::thread device([&] {
    std::this_thread::sleep_for(kArrival);
    pair_.WriteToMaster(sent);
    std::this_thread::sleep_for(kVanish - kArrival);
    pair_.CloseMaster();
  });
  std::vector<std::uint8_t> buffer(8);
  const auto start = Clock::now();
  const auto result = port_->Read(buffer);
  const auto elapsed = Clock::now() - start;
  device.join();
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(result.count, sent.size());
  EXPECT_EQ(std::vector(buffer.begin(), buffer.begin() + 3), sent);
  EXPECT_GE(elapsed, kTimeout - kEarlySlack);
  EXPECT_LE(elapsed, kTimeout + kLateSlack);
  EXPECT_TRUE(port_->DeviceGone());
}

TEST_F(PtyPortTest, AWriteOnAVanishedDeviceFailsAtOnce) {
  pair_.CloseMaster();
  const auto start = Clock::now();
  const auto result = port_->Write(Bytes(24));
  EXPECT_FALSE(result.ok);
  EXPECT_LT(Clock::now() - start, kLateSlack);
  EXPECT_FALSE(port_->LastErrorText().empty());
  EXPECT_TRUE(port_->DeviceGone());
}

// Nobody reads the master, so the pseudo-terminal's queues fill and stay full. They are
// filled under a write time-out, twice, so that room the kernel makes late while it moves
// bytes between its buffers is taken before the measured writes; then writes have no limit.
void FillTheOutputQueues(serial::Port& port) {
  constexpr std::uint32_t kFillLimitMs = 300;
  constexpr std::size_t kMoreThanTheQueuesHold = 1 << 20;
  const std::vector<std::uint8_t> flood(kMoreThanTheQueuesHold, 0x55);
  serial::COMMTIMEOUTS filling = serialtest::ReadTimeout(150);
  filling.WriteTotalTimeoutConstant = kFillLimitMs;
  ASSERT_TRUE(port.SetTimeouts(filling));
  for (int round = 0; round < 2; ++round) {
    ASSERT_LT(port.Write(flood).count, flood.size());
  }
  ASSERT_TRUE(port.SetTimeouts(serialtest::ReadTimeout(150)));
}

TEST_F(PtyPortTest, AWriteThatMakesNoProgressGivesUpAfterTheStallGuard) {
  FillTheOutputQueues(*port_);

  const std::vector<std::uint8_t> frame(24, 0xFF);
  const auto start = Clock::now();
  const auto result = port_->Write(frame);
  const auto elapsed = Clock::now() - start;
  EXPECT_FALSE(result.ok);
  EXPECT_LT(result.count, frame.size());
  EXPECT_FALSE(port_->LastErrorText().empty());
  EXPECT_GE(elapsed, serial::kWriteStallGuard - kEarlySlack);
  EXPECT_LE(elapsed, serial::kWriteStallGuard + 1500ms);
}

TEST_F(PtyPortTest, AfterAStallWritesFailAtOnceUntilTheLineTakesBytesAgain) {
  FillTheOutputQueues(*port_);
  const std::vector<std::uint8_t> byte{0xFF};
  ASSERT_FALSE(port_->Write(byte).ok);  // waits out the stall guard once

  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto start = Clock::now();
    EXPECT_FALSE(port_->Write(byte).ok);
    EXPECT_LT(Clock::now() - start, kLateSlack) << "a second stall guard was waited out";
  }

  // The far end reads again: the queues empty and the next write goes through.
  for (auto end = Clock::now() + 5s; Clock::now() < end;) {
    if (pair_.ReadFromMaster(1 << 16, 100ms).empty()) break;
  }
  const auto result = port_->Write(byte);
  EXPECT_TRUE(result.ok) << port_->LastErrorText();
  EXPECT_EQ(result.count, 1u);
}

TEST_F(PtyPortTest, AConfiguredWriteTimeoutEndsWithAShortCountNotAnError) {
  constexpr std::uint32_t kWriteLimitMs = 200;
  constexpr std::size_t kMoreThanTheQueuesHold = 1 << 20;
  serial::COMMTIMEOUTS timeouts = serialtest::ReadTimeout(150);
  timeouts.WriteTotalTimeoutConstant = kWriteLimitMs;
  ASSERT_TRUE(port_->SetTimeouts(timeouts));
  const std::vector<std::uint8_t> data(kMoreThanTheQueuesHold, 0x55);
  const auto start = Clock::now();
  const auto result = port_->Write(data);
  const auto elapsed = Clock::now() - start;
  EXPECT_TRUE(result.ok);
  EXPECT_LT(result.count, data.size());
  EXPECT_GE(elapsed, std::chrono::milliseconds{kWriteLimitMs} - kEarlySlack);
  EXPECT_LE(elapsed, std::chrono::milliseconds{kWriteLimitMs} + kLateSlack);
}

// Bytes that arrive while the input queue is full are dropped, as on a driver overrun, and
// counted; the queued ones are read in order. Less than the kernel's own line buffer is sent,
// so that all of it is there when the port first looks.
TEST_F(PtyPortTest, InputIsHeldToTheQueueSizeAndTheRestIsCountedAsDropped) {
  constexpr std::size_t kQueue = 1024;
  constexpr std::size_t kSent = 3000;
  ASSERT_TRUE(port_->SetQueueSizes(kQueue, kQueue));
  std::vector<std::uint8_t> sent(kSent);
  for (std::size_t i = 0; i < kSent; ++i) sent[i] = static_cast<std::uint8_t>(i % 251);
  ASSERT_TRUE(pair_.WriteToMaster(sent));
  std::this_thread::sleep_for(kSettle);

  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(50)));
  std::vector<std::uint8_t> received;
  for (std::size_t reads = 0; reads <= kSent; ++reads) {  // one read per byte, as the link reads
    std::uint8_t byte = 0;
    const auto result = port_->Read({&byte, 1});
    ASSERT_TRUE(result.ok) << port_->LastErrorText();
    if (result.count == 0) break;
    received.push_back(byte);
  }
  EXPECT_EQ(received, std::vector(sent.begin(), sent.begin() + kQueue));
  EXPECT_EQ(port_->DroppedInputBytes(), kSent - kQueue);
}

TEST_F(PtyPortTest, BytesBehindAFullQueueThatArriveOnceItHasRoomAreKept) {
  constexpr std::size_t kQueue = 4;
  ASSERT_TRUE(port_->SetQueueSizes(kQueue, kQueue));
  ASSERT_TRUE(pair_.WriteToMaster(Bytes(6)));
  std::this_thread::sleep_for(kSettle);
  std::vector<std::uint8_t> first(kQueue);
  ASSERT_EQ(port_->Read(first).count, kQueue);
  EXPECT_EQ(first, Bytes(kQueue));
  EXPECT_EQ(port_->DroppedInputBytes(), 2u);

  ASSERT_TRUE(pair_.WriteToMaster(Bytes(3, 0x40)));
  std::vector<std::uint8_t> later(3);
  EXPECT_EQ(port_->Read(later).count, 3u);
  EXPECT_EQ(later, Bytes(3, 0x40));
  EXPECT_EQ(port_->DroppedInputBytes(), 2u);
}

}  // namespace
