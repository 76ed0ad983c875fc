// What the OS tells of the calling thread's scheduling, for tests of the priority raise. One
// implementation per platform (posix_priority_probe.cpp, win32_priority_probe.cpp).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct PrioritySnapshot {
  int policyOrClass = 0;  // POSIX: the policy (SCHED_FIFO ...); Windows: the priority class
  int priority = 0;       // POSIX: the real-time priority; Windows: the thread priority
  int nice = 0;           // POSIX only
  bool operator==(const PrioritySnapshot&) const = default;
};

// GoogleTest prints a snapshot by its three numbers.
void PrintTo(const PrioritySnapshot& snapshot, std::ostream* out);

// The calling thread's scheduling now.
PrioritySnapshot TakePrioritySnapshot();

// Puts the calling thread's scheduling back to before, which a thread may always do when it
// weakens it.
void RestoreScheduling(const PrioritySnapshot& before);

// Whether this process may strengthen a thread's scheduling at all.
bool SchedulingCanBeStrengthened();

// Success when after shows the strongest scheduling the platform grants from before: on
// POSIX SCHED_FIFO at sched::kRealtimePriority, or else a nice value not weaker than before;
// on Windows the time-critical thread priority in the real-time class, or in the high class
// that Windows gives instead to a user without the right to real time.
testing::AssertionResult IsRaisedToTheHighest(const PrioritySnapshot& before,
                                              const PrioritySnapshot& after);

}  // namespace testsupport
