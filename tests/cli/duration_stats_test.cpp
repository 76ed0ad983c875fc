#include "duration_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

using namespace std::chrono_literals;

TEST(DurationStats, NothingAddedGivesNothing) {
  const cli::DurationStats stats;
  EXPECT_EQ(stats.Count(), 0U);
  EXPECT_FALSE(stats.MeanMs());
  EXPECT_FALSE(stats.MaxMs());
  EXPECT_FALSE(stats.PercentileMs(0.5));
}

TEST(DurationStats, MeanAndMaximumAreExact) {
  cli::DurationStats stats;
  for (const auto d : {300'100us, 299'900us, 300'000us, 301'234us}) stats.Add(d);
  EXPECT_EQ(stats.Count(), 4U);
  EXPECT_DOUBLE_EQ(*stats.MeanMs(), 300.3085);
  EXPECT_DOUBLE_EQ(*stats.MaxMs(), 301.234);
}

TEST(DurationStats, PercentilesOfSmallDurationsAreExactToTheMicrosecond) {
  cli::DurationStats stats;
  // 1 .. 100 us: the median is 50 us, p99 is 99 us (nearest rank).
  for (int us = 1; us <= 100; ++us) stats.Add(std::chrono::microseconds{us});
  EXPECT_NEAR(*stats.PercentileMs(0.5), 0.050, 0.001);
  EXPECT_NEAR(*stats.PercentileMs(0.99), 0.099, 0.001);
  EXPECT_NEAR(*stats.PercentileMs(1.0), 0.100, 1e-9) << "held to the maximum";
}

TEST(DurationStats, LongDurationsKeepTheirRelativePrecision) {
  cli::DurationStats stats;
  // 99 polls at 25 ms and one late one at 40 ms: p99 is still 25 ms, the maximum 40 ms.
  for (int i = 0; i < 99; ++i) stats.Add(25ms);
  stats.Add(40ms);
  EXPECT_NEAR(*stats.PercentileMs(0.99), 25.0, 25.0 / cli::DurationStats::kSubBuckets);
  EXPECT_NEAR(*stats.PercentileMs(0.5), 25.0, 25.0 / cli::DurationStats::kSubBuckets);
  EXPECT_DOUBLE_EQ(*stats.MaxMs(), 40.0);
}

TEST(DurationStats, PercentilesAgreeWithSortedSamplesAcrossTheRange) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> micros(0, 10'000'000);
  std::vector<std::int64_t> samples(5000);
  cli::DurationStats stats;
  for (auto& sample : samples) {
    sample = micros(random);
    stats.Add(std::chrono::microseconds{sample});
  }
  std::sort(samples.begin(), samples.end());
  for (const double fraction : {0.5, 0.9, 0.99}) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size()))) - 1;
    const double exact = static_cast<double>(samples[rank]) / 1000.0;
    EXPECT_NEAR(*stats.PercentileMs(fraction), exact,
                exact / cli::DurationStats::kSubBuckets + 0.002)
        << fraction;
  }
}

TEST(DurationStats, NegativeDurationsCountAsZero) {
  cli::DurationStats stats;
  stats.Add(-5ms);
  EXPECT_DOUBLE_EQ(*stats.MaxMs(), 0.0);
  EXPECT_DOUBLE_EQ(*stats.MeanMs(), 0.0);
}

}  // namespace
