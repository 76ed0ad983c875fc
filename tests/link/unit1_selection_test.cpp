/*
 * Checks how a speed and a port number become list positions: an unlisted speed gives no value, a
 * port number below 1 gives -1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "link_selection.h"

namespace {

struct SpeedCase {
  std::int32_t speed = 0;
  std::optional<int> item;
};

// Items count from 0, so 4800, the sixth speed in the list, is item 5.
constexpr SpeedCase kSpeedCases[] = {
    {110, 0},
    {300, 1},
    {4800, 5},
    {9600, 6},
    {14400, 7},
    {38400, 10},
    {56000, 11},
    {115200, 13},
    {256000, 15},
    {1000, std::nullopt},
    {0, std::nullopt},
    {-4800, std::nullopt},
    {230400, std::nullopt},
};

TEST(Unit1Selection, SpeedSelectsItsListEntryOrNothing) {
  for (const SpeedCase& c : kSpeedCases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(linkselect::SpeedItemIndex(c.speed), c.item);
  }
}

struct PortCase {
  std::int32_t number;
  int item;
};

// There is no upper limit: 12 gives 11, and even the largest number just loses one.
constexpr PortCase kPortCases[] = {
    {1, 0},
    {8, 7},
    {9, 8},
    {12, 11},
    {0, -1},
    {-1, -1},
    {std::numeric_limits<std::int32_t>::min(), -1},
    {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max() - 1},
};

TEST(Unit1Selection, PortNumberSelectsItemBelowIt) {
  for (const PortCase& c : kPortCases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(linkselect::PortItemIndex(c.number), c.item);
  }
}

}  // namespace
