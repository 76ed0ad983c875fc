/*
 * Captures, restores and judges the scheduling of the current process and thread on Windows. A
 * snapshot pairs the process priority class with the calling thread's priority, so taking and
 * restoring it belong on the same thread.
 */
#include <windows.h>

#include "priority_probe.h"

namespace testsupport {

PrioritySnapshot TakePrioritySnapshot() {
  PrioritySnapshot snapshot;
  snapshot.policyOrClass = static_cast<int>(GetPriorityClass(GetCurrentProcess()));
  snapshot.priority = GetThreadPriority(GetCurrentThread());
  return snapshot;
}

void RestoreScheduling(const PrioritySnapshot& before) {
  // A thread's priority is relative to its process class, so both halves are put back.
  SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(before.policyOrClass));
  SetThreadPriority(GetCurrentThread(), before.priority);
}

// The class prints in hexadecimal, HIGH_PRIORITY_CLASS as 0x80; std::dec then returns the stream
// to decimal for the thread priority.
void PrintTo(const PrioritySnapshot& snapshot, std::ostream* out) {
  *out << "class 0x" << std::hex << snapshot.policyOrClass << std::dec << ", thread priority "
       << snapshot.priority;
}

// Windows always takes the request; without the right to real time it grants the high class.
bool SchedulingCanBeStrengthened() { return true; }

// Only the later snapshot counts: both its class and its thread priority must be at the top,
// whatever they were before.
testing::AssertionResult IsRaisedToTheHighest(const PrioritySnapshot&,
                                              const PrioritySnapshot& after) {
  const bool strongClass =
      after.policyOrClass == REALTIME_PRIORITY_CLASS || after.policyOrClass == HIGH_PRIORITY_CLASS;
  if (strongClass && after.priority == THREAD_PRIORITY_TIME_CRITICAL) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "class 0x" << std::hex << after.policyOrClass
                                     << ", thread priority " << std::dec << after.priority;
}

}  // namespace testsupport
