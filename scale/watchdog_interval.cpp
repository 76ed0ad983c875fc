#include "watchdog_interval.h"

namespace {
constexpr std::int64_t kMillisecondsPerSecond = 1000;
}  // namespace

unsigned WatchdogIntervalMs(std::int32_t timeoutSeconds) {
  if (timeoutSeconds <= 0) return 0;
  // 64 bits hold the product of any 32-bit count of seconds.
  const std::int64_t milliseconds = std::int64_t{timeoutSeconds} * kMillisecondsPerSecond;
  if (milliseconds > std::int64_t{kLongestWatchdogIntervalMs}) return kLongestWatchdogIntervalMs;
  return static_cast<unsigned>(milliseconds);
}
