#include "posix_wait.h"

#include <poll.h>

#include <cerrno>
#include <climits>

namespace serial {

namespace {

constexpr int kNoTimeout = -1;

// poll()'s time-out in whole milliseconds, rounded up so that it never wakes early.
int PollTimeout(MonotonicClock::duration remaining) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

WaitOutcome WaitForDescriptor(int fd, short events, Deadline deadline) {
  for (;;) {  // repeats only after a signal, and the deadline bounds it
    int timeout = kNoTimeout;
    if (deadline) {
      const auto remaining = *deadline - MonotonicClock::now();
      if (remaining <= MonotonicClock::duration::zero()) {
        return WaitOutcome::TimedOut;
      }
      timeout = PollTimeout(remaining);
    }
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, timeout);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return WaitOutcome::Failed;
    }
    if (ready == 0) {
      return WaitOutcome::TimedOut;
    }
    if ((entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      return WaitOutcome::LineGone;
    }
    return WaitOutcome::Ready;
  }
}

Deadline EarlierOf(Deadline a, Deadline b) {
  if (!a) {
    return b;
  }
  if (!b) {
    return a;
  }
  return *a < *b ? a : b;
}

}  // namespace serial
