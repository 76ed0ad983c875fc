/*
 * Finds where polls begin by comparing each write's time with the one before it.
 */
#include "write_bursts.h"

namespace bench {

std::vector<Clock::time_point> BurstStarts(const std::vector<Clock::time_point>& writes,
                                           std::chrono::nanoseconds interval, std::size_t limit) {
  // At 25 ms the gap is 10 ms: writes at 0, 1, 12 and 13 ms give one start, 12. A gap of exactly
  // 10 ms would not count.
  const auto gap = std::chrono::duration_cast<Clock::duration>(interval * kBurstGapFraction);
  std::vector<Clock::time_point> starts;
  for (std::size_t i = 1; i < writes.size() && starts.size() < limit; ++i) {
    if (writes[i] - writes[i - 1] > gap) starts.push_back(writes[i]);
  }
  return starts;
}

}  // namespace bench
