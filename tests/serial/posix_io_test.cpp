// The POSIX backend's own input queue over a pseudo-terminal: it holds input to the size
// SetQueueSizes() gives, as a Windows driver holds it to SetupComm's. The reads and writes
// both backends share are in port_behaviour_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

#include "posix_port.h"
#include "pty_port_fixture.h"

namespace {

using namespace std::chrono_literals;
using serialtest::PtyPortTest;

// Bytes written to the master reach the slave through the kernel's flip buffer a moment
// later; cases that need them "already there" wait this long first.
constexpr auto kSettle = 50ms;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0x30) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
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
