// Scheduling: thread priority, blocking sleep and the monotonic clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace sched {

// The real-time priority used for polling: below the kernel's threaded interrupt
// handlers (priority 50), so the serial driver itself is never starved.
constexpr int kRealtimePriority = 40;

// Raises the calling thread to the strongest priority the OS permits. POSIX: SCHED_FIFO at
// kRealtimePriority, else the lowest nice value allowed, else nothing. Windows: the process
// to REALTIME_PRIORITY_CLASS (or the highest class the user may have, which Windows gives
// instead) and the thread to THREAD_PRIORITY_TIME_CRITICAL. Results are ignored. Only the
// first call on a thread makes system calls: the OS keeps what it set.
void RaiseToHighestPriority();

// Blocks the calling thread for the given time (the whole time, through signals).
void Sleep(std::chrono::milliseconds duration);

// Monotonic; on Windows libstdc++ reads it from QueryPerformanceCounter.
using Clock = std::chrono::steady_clock;

}  // namespace sched
