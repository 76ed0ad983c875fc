// Reply latencies: every sample is kept (up to a bound) so that the median and the 99th
// percentile are exact, by the nearest-rank rule.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

struct LatencySummary {
  std::size_t count = 0;  // samples taken, kept or not
  std::chrono::nanoseconds min{0};
  std::chrono::nanoseconds median{0};
  std::chrono::nanoseconds p99{0};
  std::chrono::nanoseconds max{0};
};

// About an hour of replies at several hundred a second.
constexpr std::size_t kDefaultLatencyCapacity = std::size_t{1} << 21;

class LatencyStats {
 public:
  LatencyStats() = default;
  explicit LatencyStats(std::size_t capacity) : capacity_(capacity) {}

  void Add(std::chrono::nanoseconds sample);
  // min and max cover every sample; median and p99 the kept ones.
  LatencySummary Summarize() const;

 private:
  std::size_t capacity_ = kDefaultLatencyCapacity;
  std::size_t count_ = 0;
  std::chrono::nanoseconds min_{0};
  std::chrono::nanoseconds max_{0};
  std::vector<std::int64_t> samples_;
};

}  // namespace sim
