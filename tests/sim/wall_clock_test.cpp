/*
 * Checks that sim::FormatWallClock turns a UTC time point and an offset into local ISO 8601 text,
 * with the date carried along when the offset crosses midnight.
 */
#include "wall_clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace std::chrono;

// 2024-02-29 23:59:59.999 UTC, a leap day a millisecond before midnight.
constexpr sys_seconds kLeapDayEnd = sys_days{year{2024} / February / 29} + 23h + 59min + 59s;

struct WallClockCase {
  const char* name;
  system_clock::time_point time;
  // Minutes to add to UTC, positive to the east.
  minutes offset;
  const char* text;
};

void PrintTo(const WallClockCase& c, std::ostream* os) { *os << c.name; }

class WallClockTest : public ::testing::TestWithParam<WallClockCase> {};

TEST_P(WallClockTest, IsoDateTimeWithMillisecondsAndOffset) {
  EXPECT_EQ(sim::FormatWallClock(GetParam().time, GetParam().offset), GetParam().text);
}

// The offset moves the printed time and also appears as the suffix. For -210 minutes, 23:59:59
// becomes 20:29:59 and the suffix is -03:30: one sign covers hours and minutes. At 999900 us,
// rounding would carry into March, so the expected text stays at .999.
INSTANTIATE_TEST_SUITE_P(
    Times, WallClockTest,
    ::testing::Values(
        WallClockCase{"Utc", kLeapDayEnd + 999ms, 0min, "2024-02-29T23:59:59.999+00:00"},
        WallClockCase{"MillisecondsAreCutNotRounded", kLeapDayEnd + 999900us, 0min,
                      "2024-02-29T23:59:59.999+00:00"},
        WallClockCase{"EastOfUtcIntoTheNextDay", kLeapDayEnd + 1ms, 120min,
                      "2024-03-01T01:59:59.001+02:00"},
        WallClockCase{"WestOfUtc", kLeapDayEnd, -300min, "2024-02-29T18:59:59.000-05:00"},
        WallClockCase{"HalfHourOffset", kLeapDayEnd, 330min, "2024-03-01T05:29:59.000+05:30"},
        WallClockCase{"NegativeHalfHour", kLeapDayEnd, -210min, "2024-02-29T20:29:59.000-03:30"},
        WallClockCase{"YearEnd", sys_days{year{2025} / December / 31} + 23h, 60min,
                      "2026-01-01T00:00:00.000+01:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
