#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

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

TEST(RaiseToHighestPriority, GivesRealtimeOrAStrongerNice) {
  // Run on a thread of its own so the test runner's thread keeps its priority.
  int policy = -1;
  int priority = -1;
  int niceBefore = 0;
  int niceAfter = 0;
  std::thread worker([&] {
    niceBefore = getpriority(PRIO_PROCESS, 0);
    sched::RaiseToHighestPriority();
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    priority = param.sched_priority;
    niceAfter = getpriority(PRIO_PROCESS, 0);
  });
  worker.join();
  if (policy == SCHED_FIFO) {
    EXPECT_EQ(priority, sched::kRealtimePriority);
  } else {
    EXPECT_LE(niceAfter, niceBefore);
  }
}

struct Scheduling {
  int policy = -1;
  int nice = 0;
  bool operator==(const Scheduling&) const = default;
};

Scheduling CurrentScheduling() {
  Scheduling now;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &now.policy, &param);
  now.nice = getpriority(PRIO_PROCESS, 0);
  return now;
}

// Back to the ordinary policy and a weaker nice value, which a thread may always do.
void WeakenScheduling(const Scheduling& before) {
  sched_param param{};
  pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
  setpriority(PRIO_PROCESS, 0, before.nice);
}

TEST(RaiseToHighestPriority, MakesItsSystemCallsOnceOnEachThread) {
  bool raised = false;
  Scheduling afterWeakening;
  Scheduling afterSecondCall;
  Scheduling otherThread;
  std::thread worker([&] {
    const Scheduling before = CurrentScheduling();
    sched::RaiseToHighestPriority();
    raised = !(CurrentScheduling() == before);
    WeakenScheduling(before);
    afterWeakening = CurrentScheduling();
    // The setting is taken as kept: a second call does not raise it again.
    sched::RaiseToHighestPriority();
    afterSecondCall = CurrentScheduling();
    std::thread fresh([&] {
      const Scheduling freshBefore = CurrentScheduling();
      sched::RaiseToHighestPriority();
      otherThread = CurrentScheduling();
      EXPECT_FALSE(otherThread == freshBefore) << "a new thread is raised on its first call";
    });
    fresh.join();
  });
  worker.join();
  if (!raised) {
    GTEST_SKIP() << "this process may not raise any thread's priority";
  }
  EXPECT_EQ(afterSecondCall, afterWeakening);
}

}  // namespace
