/*
 * Checks the arithmetic of the poll rates without a window: the interval a rate item sets at
 * Start, and the path from a random draw to an interval. Tables fix exact results, with items
 * outside the list among them. Seeded generators then run the draws, to check range, spread and
 * repeatability.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <random>

#include "rate_table.h"

namespace {

struct StartCase {
  int index = 0;
  // Empty when the item sets no interval: the random rate and any index outside 0 to 14.
  std::optional<unsigned> interval;
};

// The rate items as the window lists them: "25" ... "300", "500", random, continuous.
constexpr StartCase kStartCases[] = {
    {0, 25},
    {1, 50},
    {2, 75},
    {3, 100},
    {4, 125},
    {5, 150},
    {6, 175},
    {7, 200},
    {8, 225},
    {9, 250},
    {10, 275},
    {11, 300},
    {12, 500},
    {13, std::nullopt},
    {14, 1},
    {-1, std::nullopt},
    {15, std::nullopt},
    {INT_MIN, std::nullopt},
    {INT_MAX, std::nullopt},
};

TEST(Unit1RateTable, StartIntervalOfEveryItem) {
  for (const StartCase& c : kStartCases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(linkrate::StartInterval(c.index), c.interval);
  }
}

struct DrawCase {
  std::int32_t draw;
  unsigned interval;
};

// For example 123456 % 1000 + 1 = 457, and INT32_MAX ends in 647, which gives 648.
constexpr DrawCase kDrawCases[] = {
    {0, 1}, {1, 2}, {998, 999}, {999, 1000}, {1000, 1}, {123456, 457}, {INT32_MAX, 648},
};

TEST(Unit1RateTable, RandomIntervalIsDrawModuloThousandPlusOne) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(linkrate::RandomInterval(c.draw), c.interval);
  }
}

TEST(Unit1RateTable, DrawsAreNonNegative31BitAndSpanTheIntervalRange) {
  // A fixed seed makes each run test the same sequence.
  std::mt19937 generator(12345);
  std::int32_t largest = 0;
  unsigned shortest = UINT_MAX;
  unsigned longest = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t draw = linkrate::DrawNonNegative(generator);
    ASSERT_GE(draw, 0);
    largest = std::max(largest, draw);
    const unsigned interval = linkrate::RandomInterval(draw);
    ASSERT_GE(interval, 1U);
    ASSERT_LE(interval, 1000U);
    shortest = std::min(shortest, interval);
    longest = std::max(longest, interval);
  }
  // A draw narrower than 31 bits would never reach the upper half of the range.
  EXPECT_GT(largest, INT32_MAX / 2);
  // 20000 draws over 1000 intervals are about 20 for each, so both ends should be reached closely.
  EXPECT_LE(shortest, 10U);
  EXPECT_GE(longest, 990U);
}

TEST(Unit1RateTable, SameSeedGivesSameDraws) {
  std::mt19937 first(42);
  std::mt19937 second(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(linkrate::DrawNonNegative(first), linkrate::DrawNonNegative(second));
  }
}

}  // namespace
