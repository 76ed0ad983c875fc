// Blocking waits on one descriptor against a monotonic deadline.
#pragma once

#include <chrono>
#include <optional>

namespace serial {

using MonotonicClock = std::chrono::steady_clock;
// nullopt: no deadline.
using Deadline = std::optional<MonotonicClock::time_point>;

enum class WaitOutcome {
  Ready,     // the asked-for events are there
  TimedOut,  // the deadline passed first
  LineGone,  // hang-up, error or invalid descriptor (data may still be readable once)
  Failed,    // poll() itself failed; errno tells why
};

// Blocks in poll() until fd reports one of events (POLLIN, POLLOUT), the line reports a
// hang-up or error, or the deadline passes. Never returns before the deadline unless the
// descriptor has something to report; signals do not shorten or lengthen the wait.
WaitOutcome WaitForDescriptor(int fd, short events, Deadline deadline);

// The earlier of two deadlines, where nullopt stands for "never".
Deadline EarlierOf(Deadline a, Deadline b);

}  // namespace serial
