/*
 * Checks the arithmetic of NextDeadline alone, with no timer, message loop or reading of the real
 * clock. Each case gives a time and the expected next deadline, both counted from the previous
 * deadline, and the one parameterised test sets them against a fixed origin.
 */
#include "timer_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

using forms::detail::NextDeadline;
using forms::detail::TimerClock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

struct ScheduleCase {
  const char* name;
  microseconds now;       // after the previous deadline
  microseconds expected;  // the next deadline, after the previous one
};

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.name; }

class TimerScheduleTest : public testing::TestWithParam<ScheduleCase> {};

// A 25 ms count whose previous deadline was at the origin.
TEST_P(TimerScheduleTest, StaysOnTheGridOfWholeIntervals) {
  constexpr milliseconds kInterval{25};
  // One hour past the clock's epoch, so the case at -3'000 still gives a time point after the
  // epoch.
  const TimerClock::time_point origin{std::chrono::hours{1}};
  const TimerClock::time_point next = NextDeadline(origin, kInterval, origin + GetParam().now);
  EXPECT_EQ(next - origin, GetParam().expected);
}

// The result is a whole multiple of 25 ms later than now: at 110 ms the deadlines at 25, 50, 75
// and 100 have passed, so 125 is next, and exactly 25 gives 50.
INSTANTIATE_TEST_SUITE_P(
    Timer, TimerScheduleTest,
    testing::Values(
        ScheduleCase{"HandledAtOnce", microseconds{150}, microseconds{25'000}},
        ScheduleCase{"HandledLateWithinTheInterval", microseconds{24'999}, microseconds{25'000}},
        ScheduleCase{"ExactlyOnTheNextDeadline", microseconds{25'000}, microseconds{50'000}},
        ScheduleCase{"AfterALongHandlerSkipsWhatFellDue", microseconds{110'000},
                     microseconds{125'000}},
        ScheduleCase{"ClockBehindTheDeadline", microseconds{-3'000}, microseconds{25'000}}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

}  // namespace
