// The pseudo-terminal fixture itself: other tests rely on its waits being bounded.
#include "pty_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Once no slave descriptor is open, Linux can report a hang-up on the master at once, so a loop
// that simply polled again would burn the processor until the deadline. Elapsed time alone cannot
// show that, hence the second clock for CPU time.
TEST(PtyPair, ReadingWhileNobodyHoldsTheSlaveWaitsOutTheTimeoutWithoutSpinning) {
  constexpr auto kTimeout = 200ms;
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  timespec cpuBefore{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
  const auto start = Clock::now();
  EXPECT_TRUE(pair.ReadFromMaster(16, kTimeout).empty());
  const auto elapsed = Clock::now() - start;
  timespec cpuAfter{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
  // The nanosecond part may be negative and still adds up: from 1 s 900 ms to 2 s 100 ms gives 1 s
  // - 800 ms = 200 ms.
  const auto cpu = std::chrono::seconds{cpuAfter.tv_sec - cpuBefore.tv_sec} +
                   std::chrono::nanoseconds{cpuAfter.tv_nsec - cpuBefore.tv_nsec};
  EXPECT_GE(elapsed, kTimeout - 50ms);
  EXPECT_LE(elapsed, kTimeout + 100ms);
  EXPECT_LT(cpu, 50ms);
}

TEST(PtyPair, BytesWrittenBeforeTheSlaveOpensWaitForIt) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  // A fresh slave is in canonical mode, where read() returns nothing before a line is complete, so
  // the final 0x0A is needed.
  const std::vector<std::uint8_t> bytes{0x61, 0x62, 0x0A};  // one cooked line: "ab\n"
  ASSERT_TRUE(pair.WriteToMaster(bytes));
  const int slave = open(pair.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(slave, 0);
  std::this_thread::sleep_for(50ms);
  std::uint8_t received[8] = {};
  const ssize_t got = read(slave, received, sizeof received);
  close(slave);
  // Must be an ASSERT: a failed read leaves got at -1, and the range below would then end before
  // it starts.
  ASSERT_EQ(got, static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(std::vector(received, received + got), bytes);
}

TEST(PtyPair, CloseMasterEndsTheHelpers) {
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  pair.CloseMaster();
  EXPECT_EQ(pair.MasterFd(), -1);
  EXPECT_FALSE(pair.WriteToMaster(std::vector<std::uint8_t>{0x01}));
  // The time-out is a full second, so finishing within 100 ms proves that the closed master is
  // noticed before any wait.
  const auto start = Clock::now();
  EXPECT_TRUE(pair.ReadFromMaster(1, 1s).empty());
  EXPECT_LT(Clock::now() - start, 100ms);
  EXPECT_EQ(pair.LineSpeed(), std::nullopt);
}

}  // namespace
