#include "drain_watch.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "line_record.h"
#include "port_limits.h"

namespace serial {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDrainCheckShortest = std::chrono::milliseconds{1};
constexpr auto kDrainCheckLongest = std::chrono::milliseconds{20};

}  // namespace

DrainOutcome WatchOutputDrain(const DCB& line, std::size_t queued, const QueuedOutput& queuedNow) {
  const auto start = Clock::now();
  const auto deadline = start + 2 * TransmitTime(line, queued) + kDrainMargin;
  auto lastProgress = start;
  std::size_t fewest = queued;
  while (queued > 0) {  // bounded by the deadline and the stall guard
    const auto now = Clock::now();
    if (now >= deadline || now - lastProgress >= kDrainStallGuard) {
      return DrainOutcome::Stalled;
    }
    std::this_thread::sleep_for(
        std::clamp(TransmitTime(line, queued), kDrainCheckShortest, kDrainCheckLongest));
    const std::optional<std::size_t> left = queuedNow();
    if (!left) {
      return DrainOutcome::Failed;
    }
    queued = *left;
    if (queued < fewest) {
      fewest = queued;
      lastProgress = Clock::now();
    }
  }
  return DrainOutcome::Empty;
}

}  // namespace serial
