// One bounded, blocking wait on a POSIX descriptor and on a wake-up event's descriptor: the
// waits of the POSIX line, also used by the benchmarks beside descriptors of their own.
#pragma once

#include "line_timing.h"

namespace sim {

// Waits until the line is readable (or writable, when asked), the wake fd fires or the
// deadline passes, whichever comes first; never longer than kLongestWait.
LineEvents WaitOnLine(int lineFd, bool wantWritable, int wakeFd, Clock::time_point deadline);

// Waits for the line alone to become readable, until the deadline.
bool WaitReadable(int lineFd, Clock::time_point deadline);

// Waits only for the wake fd, until the deadline.
void WaitForWake(int wakeFd, Clock::time_point deadline);

}  // namespace sim
