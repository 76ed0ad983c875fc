#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "line_wait.h"

namespace sim {

namespace {

constexpr unsigned long kPreciseTimerSlackNs = 1000;

timespec TimeoutUntil(Clock::time_point deadline) {
  const auto left =
      std::clamp<Clock::duration>(deadline - Clock::now(), Clock::duration::zero(), kLongestWait);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  constexpr long kNsPerSecond = 1'000'000'000;
  return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

}  // namespace

LineEvents WaitOnLine(int lineFd, bool wantWritable, int wakeFd, Clock::time_point deadline) {
  std::array<pollfd, 2> fds{};
  fds[0].fd = lineFd;
  fds[0].events = static_cast<short>(POLLIN | (wantWritable ? POLLOUT : 0));
  fds[1].fd = wakeFd;
  fds[1].events = POLLIN;
  const timespec timeout = TimeoutUntil(deadline);
  LineEvents events;
  if (::ppoll(fds.data(), fds.size(), &timeout, nullptr) <= 0) {
    return events;
  }
  events.readable = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  events.writable = (fds[0].revents & POLLOUT) != 0;
  events.woken = (fds[1].revents & POLLIN) != 0;
  return events;
}

bool WaitReadable(int lineFd, Clock::time_point deadline) {
  pollfd fd{lineFd, POLLIN, 0};
  const timespec timeout = TimeoutUntil(deadline);
  return ::ppoll(&fd, 1, &timeout, nullptr) > 0 && (fd.revents & POLLIN) != 0;
}

void WaitForWake(int wakeFd, Clock::time_point deadline) {
  pollfd fd{wakeFd, POLLIN, 0};
  const timespec timeout = TimeoutUntil(deadline);
  ::ppoll(&fd, 1, &timeout, nullptr);
}

void UsePreciseTimers() { ::prctl(PR_SET_TIMERSLACK, kPreciseTimerSlackNs, 0, 0, 0); }

}  // namespace sim
