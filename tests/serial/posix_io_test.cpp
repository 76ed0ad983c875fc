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

TEST_F(PtyPortTest, ReadsOnAVanishedDeviceNeitherSpinNorHang) {
  constexpr int kReads = 20;
  constexpr auto kCpuBudget = 100ms;
  constexpr auto kWallBudget = 1s;
  pair_.CloseMaster();

  const auto cpuStart = serialtest::ProcessCpuTime();
  const auto start = Clock::now();
  for (int i = 0; i < kReads; ++i) {
    std::uint8_t byte = 0;
    const auto result = port_->Read({&byte, 1});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.count, 0u);
  }
  EXPECT_LT(Clock::now() - start, kWallBudget);
  EXPECT_LT(serialtest::ProcessCpuTime() - cpuStart, kCpuBudget);
  EXPECT_FALSE(port_->LastErrorText().empty());
}

TEST_F(PtyPortTest, AReadThatMeetsAVanishingDeviceKeepsTheBytesThatCameBefore) {
  // The kernel drops a slave's unread input when the master closes, so the bytes are sent
  // while the read is already waiting, and the master closes only after that.
  constexpr auto kArrival = 30ms;
  constexpr auto kVanish = 100ms;
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(1000)));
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
  EXPECT_LE(elapsed, kVanish + kLateSlack);
}

TEST_F(PtyPortTest, AWriteOnAVanishedDeviceFailsAtOnce) {
  pair_.CloseMaster();
  const auto start = Clock::now();
  const auto result = port_->Write(Bytes(24));
  EXPECT_FALSE(result.ok);
  EXPECT_LT(Clock::now() - start, kLateSlack);
  EXPECT_FALSE(port_->LastErrorText().empty());
}

TEST_F(PtyPortTest, AWriteThatMakesNoProgressGivesUpAfterTheStallGuard) {
  // Nobody reads the master, so the pseudo-terminal's queues fill and stay full. They are
  // filled first under a write time-out, twice, so that room the kernel makes late while
  // it moves bytes between its buffers is taken before the measured write.
  constexpr std::uint32_t kFillLimitMs = 300;
  constexpr std::size_t kMoreThanTheQueuesHold = 1 << 20;
  const std::vector<std::uint8_t> flood(kMoreThanTheQueuesHold, 0x55);
  serial::COMMTIMEOUTS filling = serialtest::ReadTimeout(150);
  filling.WriteTotalTimeoutConstant = kFillLimitMs;
  ASSERT_TRUE(port_->SetTimeouts(filling));
  for (int round = 0; round < 2; ++round) {
    ASSERT_LT(port_->Write(flood).count, flood.size());
  }
  ASSERT_TRUE(port_->SetTimeouts(serialtest::ReadTimeout(150)));  // writes without a limit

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

}  // namespace
