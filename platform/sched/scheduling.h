// Scheduling: thread priority, blocking sleep and the monotonic clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace sched {

// The real-time priority used for polling: below the kernel's threaded interrupt
// handlers (priority 50), so the serial driver itself is never starved.
constexpr int kRealtimePriority = 40;

// Raises the calling thread to the strongest priority the OS permits: SCHED_FIFO at
// kRealtimePriority, else the lowest nice value allowed, else nothing. Results are ignored.
// Only the first call on a thread makes system calls: the OS keeps what it set.
void RaiseToHighestPriority();

// Blocks the calling thread for the given time (the whole time, through signals).
void Sleep(std::chrono::milliseconds duration);

using Clock = std::chrono::steady_clock;

}  // namespace sched
