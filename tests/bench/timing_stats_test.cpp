/*
 * Checks the summaries that bench::SummarizePeriods makes of tick times and
 * bench::SummarizeLatencies of reply times. Periods are built from gaps in microseconds and judged
 * in milliseconds against a nominal period, by mean, 99th percentile and largest deviation.
 * Latencies are ranked together with the late replies, which have no time of their own and count
 * as infinitely long.
 */
#include "timing_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

namespace {

using bench::Clock;
using std::chrono::microseconds;

// Times at the given gaps (in µs) from an arbitrary start.
std::vector<Clock::time_point> TimesAt(const std::vector<int>& gapsUs) {
  // The start is a time of its own, so n gaps give n + 1 times and n periods; with no gaps there
  // is a single time and no period.
  std::vector<Clock::time_point> times{Clock::time_point{} + std::chrono::seconds{5}};
  for (const int gap : gapsUs) times.push_back(times.back() + microseconds{gap});
  return times;
}

struct PeriodCase {
  const char* name;
  std::vector<int> gapsUs;
  double nominalMs;
  std::size_t periods;
  double meanMs;
  double meanErrorPercent;
  double p99DeviationMs;
  double maxDeviationMs;
};

class Periods : public testing::TestWithParam<PeriodCase> {};

TEST_P(Periods, AreMeasuredAgainstTheNominalPeriod) {
  const PeriodCase& c = GetParam();
  const bench::PeriodFigures figures = bench::SummarizePeriods(TimesAt(c.gapsUs), c.nominalMs);
  EXPECT_EQ(figures.periods, c.periods);
  // The tolerance absorbs the rounding of decimal fractions such as 4.3 / 200 and is far below a
  // microsecond.
  EXPECT_NEAR(figures.meanMs, c.meanMs, 1e-9);
  EXPECT_NEAR(figures.meanErrorPercent, c.meanErrorPercent, 1e-9);
  EXPECT_NEAR(figures.p99DeviationMs, c.p99DeviationMs, 1e-9);
  EXPECT_NEAR(figures.maxDeviationMs, c.maxDeviationMs, 1e-9);
}

std::vector<int> Repeated(int gap, std::size_t count, std::vector<int> tail = {}) {
  std::vector<int> gaps(count, gap);
  gaps.insert(gaps.end(), tail.begin(), tail.end());
  return gaps;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Periods,
    testing::Values(
        PeriodCase{"exact", Repeated(25'000, 10), 25.0, 10, 25.0, 0.0, 0.0, 0.0},
        // A late tick makes one long and one short period: both deviate, the mean does not.
        PeriodCase{"one_late_tick", Repeated(25'000, 8, {27'000, 23'000}), 25.0, 10, 25.0, 0.0, 2.0,
                   2.0},
        // 200 periods: the 99th percentile is the 198th deviation in rank order, below the
        // two largest.
        PeriodCase{"p99_is_not_the_maximum", Repeated(100'000, 197, {100'300, 101'000, 103'000}),
                   100.0, 200, 100.0 + 4.3 / 200.0, 4.3 / 200.0, 0.3, 3.0},
        PeriodCase{"slow_everywhere", Repeated(301'500, 4), 300.0, 4, 301.5, 0.5, 1.5, 1.5},
        PeriodCase{"a_single_time", {}, 25.0, 0, 0.0, 0.0, 0.0, 0.0}),
    [](const testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

struct LatencyCase {
  const char* name;
  std::vector<double> latenciesMs;
  std::size_t late;
  double medianMs;  // infinity: the rank falls on a late reply
  double p99Ms;
};

class Latencies : public testing::TestWithParam<LatencyCase> {};

TEST_P(Latencies, RankLateRepliesAboveEveryReplyThatCame) {
  const LatencyCase& c = GetParam();
  const bench::LatencyFigures figures = bench::SummarizeLatencies(c.latenciesMs, c.late);
  EXPECT_EQ(figures.replies, c.latenciesMs.size());
  EXPECT_EQ(figures.late, c.late);
  EXPECT_DOUBLE_EQ(figures.medianMs, c.medianMs);
  EXPECT_DOUBLE_EQ(figures.p99Ms, c.p99Ms);
}

std::vector<double> Spread(std::size_t count, double first, double step) {
  std::vector<double> values;
  // Each value is computed from its index, so rounding does not build up along the list.
  for (std::size_t i = 0; i < count; ++i) values.push_back(first + step * static_cast<double>(i));
  return values;
}

constexpr double kLate = std::numeric_limits<double>::infinity();

// Late replies take the top ranks. With 99 replies and 1 late, rank 99 is the last that came,
// 0.99; with 98 and 2 late it is a late one. In most_late the median is rank 5 of 10, past the 4
// that came.
INSTANTIATE_TEST_SUITE_P(
    Replies, Latencies,
    testing::Values(
        // 100 requests: the 99th of them in rank order.
        LatencyCase{"all_in_time", Spread(100, 0.01, 0.01), 0, 0.50, 0.99},
        LatencyCase{"one_late_in_a_hundred", Spread(99, 0.01, 0.01), 1, 0.50, 0.99},
        LatencyCase{"two_late_in_a_hundred", Spread(98, 0.01, 0.01), 2, 0.50, kLate},
        LatencyCase{"most_late", Spread(4, 0.1, 0.1), 6, kLate, kLate}),
    [](const testing::TestParamInfo<LatencyCase>& info) { return info.param.name; });

}  // namespace
