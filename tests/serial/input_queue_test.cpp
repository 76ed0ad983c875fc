// The port's input queue: a fixed size, overruns dropped from the newest end and counted.
#include "input_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Consecutive values make each byte's origin visible; they wrap after 255.
Bytes Counting(std::size_t count, std::uint8_t first = 0) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// Sized from the queue itself, so the result shows exactly what was stored, and the queue is left
// empty.
Bytes PopAll(serial::InputQueue& queue) {
  Bytes out(queue.Size());
  queue.Pop(out);
  return out;
}

// After three bytes one place is left: of 10, 11 and 12 only 10 is taken, and the other two are
// counted as dropped.
TEST(InputQueue, KeepsTheOldestBytesAndCountsWhatFindsItFull) {
  serial::InputQueue queue(4);
  EXPECT_EQ(queue.Push(Counting(3)), 3U);
  EXPECT_EQ(queue.Push(Counting(3, 10)), 1U);
  EXPECT_EQ(queue.Dropped(), 2U);
  EXPECT_EQ(queue.Room(), 0U);
  EXPECT_EQ(PopAll(queue), (Bytes{0, 1, 2, 10}));
}

// One byte stays after the pop, which leaves room for exactly the four new ones.
TEST(InputQueue, RoomMadeByReadingTakesNewBytesInOrderAcrossTheWrap) {
  serial::InputQueue queue(5);
  queue.Push(Counting(4));
  Bytes first(3);
  ASSERT_EQ(queue.Pop(first), 3U);
  EXPECT_EQ(first, (Bytes{0, 1, 2}));
  EXPECT_EQ(queue.Push(Counting(4, 20)), 4U);  // wraps round the end of the storage
  EXPECT_EQ(queue.Dropped(), 0U);
  EXPECT_EQ(PopAll(queue), (Bytes{3, 20, 21, 22, 23}));
}

TEST(InputQueue, APopLargerThanTheQueueTakesWhatIsThere) {
  serial::InputQueue queue(8);
  queue.Push(Counting(2));
  // The filler shows that Pop leaves the rest of the buffer alone.
  Bytes out(8, 0xEE);
  EXPECT_EQ(queue.Pop(out), 2U);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 0xEE);
  EXPECT_EQ(queue.Pop(out), 0U);
}

TEST(InputQueue, HoldsAFloodToItsSize) {
  constexpr std::size_t kQueue = 1024;
  constexpr std::size_t kFlood = std::size_t{16} * 1024;
  serial::InputQueue queue(kQueue);
  const Bytes flood(kFlood, 0x55);
  EXPECT_EQ(queue.Push(flood), kQueue);
  EXPECT_EQ(queue.Dropped(), kFlood - kQueue);
  EXPECT_EQ(queue.Size(), kQueue);
}

// Popping 0 leaves 1 to 5; shrinking to three keeps 1, 2 and 3 and adds the other two to the
// dropped count.
TEST(InputQueue, ResizingKeepsTheOldestAndCountsTheRest) {
  serial::InputQueue queue(6);
  queue.Push(Counting(6));
  Bytes one(1);
  queue.Pop(one);  // the stored bytes now start inside the storage
  queue.Resize(3);
  EXPECT_EQ(queue.Capacity(), 3U);
  EXPECT_EQ(queue.Dropped(), 2U);
  EXPECT_EQ(PopAll(queue), (Bytes{1, 2, 3}));
  // Growing the emptied queue must give its full new size, not the room it had before.
  queue.Resize(8);
  EXPECT_EQ(queue.Push(Counting(8)), 8U);
}

}  // namespace
