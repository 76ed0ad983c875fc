// Durations gathered over a run of any length in a fixed amount of memory: the mean and the
// maximum exactly, the median and p99 from a histogram whose buckets are exact below
// kExactBelow microseconds and at most 1/kSubBuckets of their value wide above.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace cli {

class DurationStats {
 public:
  static constexpr std::uint64_t kSubBuckets = 128;
  static constexpr std::uint64_t kExactBelow = 2 * kSubBuckets;  // microseconds

  void Add(std::chrono::nanoseconds duration);

  std::uint64_t Count() const { return count_; }
  // Milliseconds; nothing while no duration has been added.
  std::optional<double> MeanMs() const;
  std::optional<double> MaxMs() const;
  // The smallest bucket value that at least fraction of the durations do not exceed
  // (nearest rank), held to the maximum.
  std::optional<double> PercentileMs(double fraction) const;

 private:
  static constexpr std::size_t kBucketCount = kExactBelow + 64 * kSubBuckets;

  static std::size_t BucketOf(std::uint64_t micros);
  static std::uint64_t BucketTop(std::size_t bucket);  // the largest value it holds

  std::array<std::uint64_t, kBucketCount> buckets_{};
  std::uint64_t count_ = 0;
  std::chrono::nanoseconds sum_{0};
  std::chrono::nanoseconds max_{0};
};

}  // namespace cli
