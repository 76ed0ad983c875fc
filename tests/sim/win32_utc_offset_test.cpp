// The local time's offset by the C runtime's time zone, which takes TZ as "NAME-h".
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include "wall_clock.h"

namespace {

using namespace std::chrono;

// No other test reads the time zone, so setting TZ here affects none of them.
TEST(LocalUtcOffset, FollowsTheTimeZone) {
  ASSERT_EQ(_putenv_s("TZ", "EET-2"), 0);
  _tzset();
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / January / 15}), 120min);
  ASSERT_EQ(_putenv_s("TZ", "EST5"), 0);
  _tzset();
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / January / 15}), -300min);
  ASSERT_EQ(_putenv_s("TZ", "UTC0"), 0);
  _tzset();
  EXPECT_EQ(sim::LocalUtcOffset(sys_days{year{2025} / July / 15}), 0min);
}

}  // namespace
