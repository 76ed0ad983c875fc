// The scale watchdog's timer interval from the watchdog time of the settings file.
#pragma once

#include <cstdint>
#include <limits>

// The longest interval a window timer takes (about 24.8 days).
constexpr unsigned kLongestWatchdogIntervalMs = std::numeric_limits<std::int32_t>::max();

// timeoutSeconds × 1000 ms. The settings file may hold any 32-bit value, so the product is
// formed without overflow: a time of 0 or less gives 0 (the watchdog never fires), and one
// whose milliseconds exceed the longest interval is held at kLongestWatchdogIntervalMs.
unsigned WatchdogIntervalMs(std::int32_t timeoutSeconds);
