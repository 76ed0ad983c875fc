// The local time's offset by the C library's time zone rules, with a POSIX TZ and its
// daylight-saving rule.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "wall_clock.h"

namespace {

using namespace std::chrono;

// No other test reads the time zone, so setting TZ here affects none of them.
TEST(LocalUtcOffset, FollowsTheTimeZoneRules) {
  ASSERT_EQ(::setenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4", 1), 0);
  ::tzset();
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / January / 15}), 120min);
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / July / 15}), 180min);
  ASSERT_EQ(::setenv("TZ", "UTC0", 1), 0);
  ::tzset();
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / July / 15}), 0min);
}

}  // namespace
