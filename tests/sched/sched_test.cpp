/*
 * Checks that a sleep lasts at least as long as asked and that raising the priority works once per
 * thread. The priority tests call the scheduler on worker threads and compare snapshots taken on
 * those same threads before and after. The results are read after the join, which makes the
 * worker's writes visible to the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "priority_probe.h"
#include "scheduling.h"

namespace {

using namespace std::chrono_literals;

TEST(Sleep, BlocksForAtLeastTheDuration) {
  const auto start = sched::Clock::now();
  sched::Sleep(30ms);
  const auto elapsed = sched::Clock::now() - start;
  EXPECT_GE(elapsed, 30ms);
  EXPECT_LT(elapsed, 1s);  // generous: only catches a sleep that does not end
}

TEST(Sleep, ZeroAndNegativeReturnAtOnce) {
  const auto start = sched::Clock::now();
  sched::Sleep(0ms);
  sched::Sleep(-5ms);
  EXPECT_LT(sched::Clock::now() - start, 100ms);
}

TEST(RaiseToHighestPriority, GivesTheStrongestSchedulingThePlatformGrants) {
  // Run on a thread of its own so the test runner's thread keeps its priority.
  testsupport::PrioritySnapshot before;
  testsupport::PrioritySnapshot after;
  std::thread worker([&] {
    before = testsupport::TakePrioritySnapshot();
    sched::RaiseToHighestPriority();
    after = testsupport::TakePrioritySnapshot();
  });
  worker.join();
  EXPECT_TRUE(testsupport::IsRaisedToTheHighest(before, after));
}

// The worker raises itself, is put back to its first state and calls again. If the second call did
// any work, its snapshot would differ from the one taken after the restoring.
TEST(RaiseToHighestPriority, MakesItsSystemCallsOnceOnEachThread) {
  bool raised = false;
  testsupport::PrioritySnapshot afterWeakening;
  testsupport::PrioritySnapshot afterSecondCall;
  std::thread worker([&] {
    const testsupport::PrioritySnapshot before = testsupport::TakePrioritySnapshot();
    sched::RaiseToHighestPriority();
    raised = !(testsupport::TakePrioritySnapshot() == before);
    testsupport::RestoreScheduling(before);
    afterWeakening = testsupport::TakePrioritySnapshot();
    // The setting is taken as kept: a second call does not raise it again.
    sched::RaiseToHighestPriority();
    afterSecondCall = testsupport::TakePrioritySnapshot();
    // Started while the worker already counts as raised, so it shows that this memory belongs to
    // the thread and not to the process.
    std::thread fresh([&] {
      const testsupport::PrioritySnapshot freshBefore = testsupport::TakePrioritySnapshot();
      sched::RaiseToHighestPriority();
      EXPECT_FALSE(testsupport::TakePrioritySnapshot() == freshBefore)
          << "a new thread is raised on its first call";
    });
    fresh.join();
  });
  worker.join();
  // Without a first raise the comparison below would hold without proving anything.
  if (!raised) {
    GTEST_SKIP() << "this process may not raise any thread's priority";
  }
  EXPECT_EQ(afterSecondCall, afterWeakening);
}

}  // namespace
