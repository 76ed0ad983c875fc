/*
 * Feeds sample times into the statistics one at a time and checks the summary's count, extremes,
 * median and 99th percentile, for small sets, for a hundred samples and for more samples than the
 * capacity.
 */
#include "latency_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(LatencyStats, NearestRankMedianAndTail) {
  struct Case {
    std::vector<int> samplesUs;
    int min, median, p99, max;
  };
  // Percentiles are samples, not averages: the rank is the fraction times the count, rounded up.
  // For 40, 10, 30, 20 the median is rank 2, so 20, and p99 is rank 4, so 40.
  const Case cases[] = {
      {{5}, 5, 5, 5, 5},
      {{40, 10, 30, 20}, 10, 20, 40, 40},
      {{3, 1, 2}, 1, 2, 3, 3},
  };
  for (const Case& c : cases) {
    sim::LatencyStats stats;
    for (const int us : c.samplesUs) {
      stats.Add(std::chrono::microseconds{us});
    }
    const sim::LatencySummary summary = stats.Summarize();
    EXPECT_EQ(summary.count, c.samplesUs.size());
    EXPECT_EQ(summary.min, std::chrono::microseconds{c.min});
    EXPECT_EQ(summary.median, std::chrono::microseconds{c.median});
    EXPECT_EQ(summary.p99, std::chrono::microseconds{c.p99});
    EXPECT_EQ(summary.max, std::chrono::microseconds{c.max});
  }
}

TEST(LatencyStats, TailOfAHundredSamplesIsTheNinetyNinth) {
  sim::LatencyStats stats;
  for (int us = 100; us >= 1; --us) {
    stats.Add(std::chrono::microseconds{us});
  }
  const sim::LatencySummary summary = stats.Summarize();
  EXPECT_EQ(summary.median, 50us);
  EXPECT_EQ(summary.p99, 99us);
}

TEST(LatencyStats, KeepsMinAndMaxBeyondItsCapacity) {
  // Capacity 2 is full before 1us and 9us arrive, yet both must show as extremes.
  sim::LatencyStats stats(2);
  for (const auto sample : {5us, 6us, 1us, 9us}) {
    stats.Add(sample);
  }
  const sim::LatencySummary summary = stats.Summarize();
  EXPECT_EQ(summary.count, 4u);
  EXPECT_EQ(summary.min, 1us);
  EXPECT_EQ(summary.max, 9us);
}

}  // namespace
