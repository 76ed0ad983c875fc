// The scale watchdog's interval from the watchdog time of the settings file.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "case_name.h"
#include "watchdog_interval.h"

namespace {

struct IntervalCase {
  std::int32_t seconds;
  unsigned milliseconds;
};

std::ostream& operator<<(std::ostream& out, const IntervalCase& c) {
  return out << c.seconds << " s";
}

class WatchdogInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(WatchdogInterval, IsTheTimeInMillisecondsWithinTheTimersRange) {
  EXPECT_EQ(WatchdogIntervalMs(GetParam().seconds), GetParam().milliseconds);
}

constexpr std::int32_t kMinSeconds = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxSeconds = std::numeric_limits<std::int32_t>::max();
constexpr unsigned kLongest = 2'147'483'647;  // the longest interval a window timer takes

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scale, WatchdogInterval, testing::Values(
    IntervalCase{10, 10'000},
    IntervalCase{1, 1'000},
    IntervalCase{100, 100'000},
    // Zero and below: the watchdog never fires.
    IntervalCase{0, 0},
    IntervalCase{-1, 0},
    IntervalCase{-2'147'484, 0},
    IntervalCase{kMinSeconds, 0},
    // The last whole second that fits, then held at the longest interval.
    IntervalCase{2'147'483, 2'147'483'000},
    IntervalCase{2'147'484, kLongest},
    IntervalCase{4'294'968, kLongest},  // its product would wrap an unsigned 32-bit value
    IntervalCase{kMaxSeconds, kLongest}),
[](const auto& info) { return testsupport::CaseName(info.param.seconds) + "Seconds"; });
// clang-format on

}  // namespace
