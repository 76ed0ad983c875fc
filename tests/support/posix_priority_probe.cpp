/*
 * Reads, restores and judges the calling thread's scheduling through its pthread policy and its
 * nice value. A snapshot taken before a raise serves twice: as the baseline for
 * IsRaisedToTheHighest and as the state that RestoreScheduling puts back.
 */
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <thread>

#include "priority_probe.h"
#include "scheduling.h"

namespace testsupport {

PrioritySnapshot TakePrioritySnapshot() {
  PrioritySnapshot snapshot;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &snapshot.policyOrClass, &param);
  snapshot.priority = param.sched_priority;
  snapshot.nice = getpriority(PRIO_PROCESS, 0);
  return snapshot;
}

void RestoreScheduling(const PrioritySnapshot& before) {
  sched_param param{};
  param.sched_priority = before.priority;
  pthread_setschedparam(pthread_self(), before.policyOrClass, &param);
  setpriority(PRIO_PROCESS, 0, before.nice);
}

void PrintTo(const PrioritySnapshot& snapshot, std::ostream* out) {
  *out << "policy " << snapshot.policyOrClass << " at " << snapshot.priority << ", nice "
       << snapshot.nice;
}

bool SchedulingCanBeStrengthened() {
  // Probed on a thread of its own, since on Linux the nice value belongs to the thread.
  bool can = false;
  std::thread probe([&] {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    // The nice value is tried only when SCHED_FIFO is refused; either success is enough, and the
    // changed scheduling ends with the probe thread.
    can = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0 ||
          setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) - 1) == 0;
  });
  // The probe thread writes can through a reference, so it must have ended before can is read.
  probe.join();
  return can;
}

testing::AssertionResult IsRaisedToTheHighest(const PrioritySnapshot& before,
                                              const PrioritySnapshot& after) {
  if (after.policyOrClass == SCHED_FIFO && after.priority == sched::kRealtimePriority) {
    return testing::AssertionSuccess();
  }
  // Without SCHED_FIFO an unchanged nice value passes too: 0 to 0 and 0 to -5 succeed, 0 to 5
  // fails.
  if (after.policyOrClass != SCHED_FIFO && after.nice <= before.nice) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "policy " << after.policyOrClass << " at " << after.priority
                                     << ", nice " << before.nice << " -> " << after.nice;
}

}  // namespace testsupport
