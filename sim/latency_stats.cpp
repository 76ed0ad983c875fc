/*
 * Count, min and max are updated with each sample, while the percentiles are picked from the
 * stored samples only when Summarize() is called.
 */
#include "latency_stats.h"

#include <algorithm>

namespace sim {

namespace {
constexpr std::size_t kMedianPercent = 50;
constexpr std::size_t kTailPercent = 99;

// Nearest rank: the smallest sample with at least percent % of the samples at or below it.
std::int64_t NearestRank(std::vector<std::int64_t>& samples, std::size_t percent) {
  // With 4 samples, 50 percent gives (200 + 99) / 100 = 2, the second smallest, and 99 percent
  // gives 495 / 100 = 4, the largest. An empty vector would give rank 0, so the caller must rule
  // it out.
  const std::size_t rank = (percent * samples.size() + 99) / 100;  // ceil, at least 1
  const auto nth = samples.begin() + static_cast<std::ptrdiff_t>(rank - 1);
  std::nth_element(samples.begin(), nth, samples.end());
  return *nth;
}
}  // namespace

void LatencyStats::Add(std::chrono::nanoseconds sample) {
  if (count_ == 0 || sample < min_) {
    min_ = sample;
  }
  if (count_ == 0 || sample > max_) {
    max_ = sample;
  }
  ++count_;
  if (samples_.size() < capacity_) {
    samples_.push_back(sample.count());
  }
}

LatencySummary LatencyStats::Summarize() const {
  LatencySummary summary;
  summary.count = count_;
  if (count_ == 0) {
    return summary;
  }
  summary.min = min_;
  summary.max = max_;
  if (!samples_.empty()) {
    // nth_element() reorders its input, so it gets a copy; the second call does not depend on the
    // order the first one leaves.
    std::vector<std::int64_t> sorted = samples_;
    summary.median = std::chrono::nanoseconds{NearestRank(sorted, kMedianPercent)};
    summary.p99 = std::chrono::nanoseconds{NearestRank(sorted, kTailPercent)};
  }
  return summary;
}

}  // namespace sim
