// The bounds of every wait on the line, and what a wait saw: shared by both platforms' lines.
#pragma once

#include <chrono>

#include "wire_log.h"

namespace sim {

// No single wait lasts longer than this, so a worker looks at its stop flag at least as often
// even if a wake-up went missing.
constexpr auto kLongestWait = std::chrono::milliseconds{250};
// How long a worker rests after the device failed before it tries again.
constexpr auto kLostLineRetry = std::chrono::milliseconds{20};

struct LineEvents {
  bool readable = false;  // bytes (or a hang-up, which the next read reports) are waiting
  bool writable = false;
  bool woken = false;
};

// Lets the calling thread's timed waits end close to their deadlines, for byte pacing.
void UsePreciseTimers();

}  // namespace sim
