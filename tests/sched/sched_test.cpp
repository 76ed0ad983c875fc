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

}  // namespace
