#include <pthread.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <cerrno>
#include <ctime>

#include "scheduling.h"

namespace sched {

namespace {

// Lowers the nice value step by step from the strongest until the OS accepts one. Either way
// the thread then holds the strongest nice value it may have.
void RaiseNice() {
  constexpr int kStrongestNice = -20;
  const int current = getpriority(PRIO_PROCESS, 0);
  for (int nice = kStrongestNice; nice < current; ++nice) {
    if (setpriority(PRIO_PROCESS, 0, nice) == 0) {
      return;
    }
  }
}

}  // namespace

void RaiseToHighestPriority() {
  // The kernel keeps a thread's policy and nice value, and what the limits permit does not
  // change under a running program: after one attempt the thread holds the strongest
  // scheduling it can get, so later calls make no system call at all.
  thread_local bool settled = false;
  if (settled) {
    return;
  }
  settled = true;
  sched_param param{};
  param.sched_priority = kRealtimePriority;
  if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) {
    return;
  }
  RaiseNice();
}

void Sleep(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    return;
  }
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const auto ms = duration.count();
  deadline.tv_sec += static_cast<time_t>(ms / 1000);
  deadline.tv_nsec += static_cast<long>((ms % 1000) * 1'000'000);
  if (deadline.tv_nsec >= 1'000'000'000) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1'000'000'000;
  }
  // An absolute deadline makes a signal-interrupted sleep resume without drift.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace sched
