// One bounded, blocking wait on the line and on a wake-up event.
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

// Waits until the line is readable (or writable, when asked), the wake fd fires or the
// deadline passes, whichever comes first; never longer than kLongestWait.
LineEvents WaitOnLine(int lineFd, bool wantWritable, int wakeFd, Clock::time_point deadline);

// Waits for the line alone to become readable, until the deadline.
bool WaitReadable(int lineFd, Clock::time_point deadline);

// Waits only for the wake fd, until the deadline.
void WaitForWake(int wakeFd, Clock::time_point deadline);

// Lets the calling thread's timed waits end close to their deadlines, for byte pacing.
void UsePreciseTimers();

}  // namespace sim
