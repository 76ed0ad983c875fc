/*
 * Sorts durations into a fixed histogram of microsecond buckets and answers percentiles from it.
 * Add also keeps the count, sum and maximum in nanoseconds, so the mean and the maximum do not
 * depend on bucket widths. BucketOf and BucketTop must stay inverse to each other: one picks the
 * bucket, the other gives its upper edge.
 */
#include "duration_stats.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace cli {

namespace {

constexpr double kNanosPerMs = 1e6;
constexpr double kMicrosPerMs = 1e3;
// log2(kSubBuckets): a value at or above kExactBelow keeps this many bits below its top bit.
constexpr int kKeptBits = std::countr_zero(DurationStats::kSubBuckets);

double Ms(std::chrono::nanoseconds duration) {
  return static_cast<double>(duration.count()) / kNanosPerMs;
}

}  // namespace

std::size_t DurationStats::BucketOf(std::uint64_t micros) {
  if (micros < kExactBelow) return static_cast<std::size_t>(micros);
  // Values from 2^k to 2^(k+1) - 1 share kSubBuckets buckets of equal width.
  const int shift = static_cast<int>(std::bit_width(micros)) - 1 - kKeptBits;
  // For 1000 us the shift is 2 and sub is 250 - 128 = 122, so the bucket is 256 + 128 + 122 = 506,
  // shared by 1000 to 1003 us.
  const std::uint64_t sub = (micros >> shift) - kSubBuckets;
  return static_cast<std::size_t>(kExactBelow +
                                  static_cast<std::uint64_t>(shift - 1) * kSubBuckets + sub);
}

std::uint64_t DurationStats::BucketTop(std::size_t bucket) {
  if (bucket < kExactBelow) return bucket;
  // Undoes BucketOf: bucket 506 gives above 250, shift 2 and sub 250, so the top is 251 * 4 - 1 =
  // 1003.
  const std::uint64_t above = bucket - kExactBelow;
  const auto shift = static_cast<int>(above / kSubBuckets) + 1;
  const std::uint64_t sub = above % kSubBuckets + kSubBuckets;
  return ((sub + 1) << shift) - 1;
}

void DurationStats::Add(std::chrono::nanoseconds duration) {
  // A negative duration counts as 0; cast to unsigned it would land in a huge bucket.
  duration = std::max(duration, std::chrono::nanoseconds{0});
  const auto micros = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
  ++buckets_[std::min(BucketOf(micros), kBucketCount - 1)];
  ++count_;
  sum_ += duration;
  max_ = std::max(max_, duration);
}

std::optional<double> DurationStats::MeanMs() const {
  if (count_ == 0) return std::nullopt;
  return Ms(sum_) / static_cast<double>(count_);
}

std::optional<double> DurationStats::MaxMs() const {
  if (count_ == 0) return std::nullopt;
  return Ms(max_);
}

std::optional<double> DurationStats::PercentileMs(double fraction) const {
  if (count_ == 0) return std::nullopt;
  // Nearest rank, at least 1: for 10 durations, 0.5 gives rank 5 and 0.99 gives rank 10.
  const auto rank = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_))));
  std::uint64_t seen = 0;
  for (std::size_t bucket = 0; bucket < kBucketCount; ++bucket) {
    seen += buckets_[bucket];
    if (seen >= rank) {
      // The bucket's largest whole microsecond; the largest duration may lie below it.
      const double top = static_cast<double>(BucketTop(bucket)) / kMicrosPerMs;
      return std::min(top, Ms(max_));
    }
  }
  return Ms(max_);
}

}  // namespace cli
