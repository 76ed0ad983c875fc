// Paint pacing: a change waits for the rest of the display's frame after the last paint.
#include "paint_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace {

using forms::detail::FrameOf;
using forms::detail::PaintClock;
using forms::detail::PaintDelay;
using std::chrono::milliseconds;

// The rate of 50 Hz divides into a whole 1000 / 50 = 20 ms. A 60 Hz frame is no whole number of
// milliseconds, so the unknown rate is compared with FrameOf(60.0) itself.
TEST(PaintPacingTest, AFrameFollowsTheDisplaysRate) {
  EXPECT_EQ(FrameOf(50.0), milliseconds{20});
  EXPECT_EQ(FrameOf(0.0), FrameOf(60.0)) << "an unknown rate is taken as 60 Hz";
}

struct DelayCase {
  const char* name;
  milliseconds sinceLastPaint;
  milliseconds expected;
};

void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class PaintDelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(PaintDelayTest, WaitsOnlyForTheRestOfTheFrame) {
  constexpr milliseconds kFrame{20};
  // A fixed time point stands in for the clock, so no case depends on how fast the test runs.
  const PaintClock::time_point last{std::chrono::hours{1}};
  EXPECT_EQ(PaintDelay(last, last + GetParam().sinceLastPaint, kFrame), GetParam().expected);
}

// With a 20 ms frame, 15 ms since the paint leaves 5, and 20 or 500 ms leave nothing. A clock 5 ms
// behind gives 0, where plain subtraction would give 25.
INSTANTIATE_TEST_SUITE_P(
    Paint, PaintDelayTest,
    testing::Values(DelayCase{"RightAfterAPaint", milliseconds{0}, milliseconds{20}},
                    DelayCase{"WithinTheFrame", milliseconds{15}, milliseconds{5}},
                    DelayCase{"AFrameLater", milliseconds{20}, milliseconds{0}},
                    DelayCase{"LongAfter", milliseconds{500}, milliseconds{0}},
                    DelayCase{"ClockBehindTheLastPaint", milliseconds{-5}, milliseconds{0}}),
    [](const testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

}  // namespace
