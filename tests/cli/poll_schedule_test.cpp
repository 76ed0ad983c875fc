#include "poll_schedule.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = cli::PollSchedule::Clock;

const Clock::time_point kStart{1000s};

TEST(PollSchedule, FirstPollIsDueOneIntervalAfterTheStart) {
  const cli::PollSchedule schedule(kStart, 300ms);
  EXPECT_EQ(schedule.Due(), kStart + 300ms);
}

TEST(PollSchedule, ShortPollsKeepTheGridWhateverTheyTake) {
  cli::PollSchedule schedule(kStart, 25ms);
  // Polls that start late and take different times: the grid does not drift.
  for (const auto took : {3ms, 11ms, 24ms, 1ms}) {
    const Clock::time_point due = schedule.Due();
    schedule.Advance(due + took);
    EXPECT_EQ(schedule.Due(), due + 25ms);
  }
  EXPECT_EQ(schedule.Due(), kStart + 5 * 25ms);
}

TEST(PollSchedule, APollThatOverrunsIsFollowedOnceAtOnceThenOnTheGrid) {
  cli::PollSchedule schedule(kStart, 25ms);
  const Clock::time_point due = schedule.Due();  // kStart + 25
  // The poll ends 80 ms later: the ticks at +50, +75 and +100 fell due meanwhile.
  const Clock::time_point end = due + 80ms;
  schedule.Advance(end);
  EXPECT_EQ(schedule.Due(), kStart + 100ms) << "the last grid point passed, due at once";
  EXPECT_LE(schedule.Due(), end);
  schedule.Advance(end + 1ms);
  EXPECT_EQ(schedule.Due(), kStart + 125ms) << "back on the grid, the others dropped";
}

TEST(PollSchedule, APollEndingExactlyOnTheNextGridPointIsFollowedAtOnce) {
  cli::PollSchedule schedule(kStart, 25ms);
  schedule.Advance(kStart + 50ms);
  EXPECT_EQ(schedule.Due(), kStart + 50ms);
}

TEST(PollSchedule, ARestartCountsTheNewIntervalFromItsMoment) {
  cli::PollSchedule schedule(kStart, 1000ms);
  const Clock::time_point tick = kStart + 1003ms;
  schedule.Restart(tick, 7ms);
  EXPECT_EQ(schedule.Due(), tick + 7ms);
  // A poll longer than the drawn interval: the next tick is due when it ends, so at once.
  EXPECT_LT(schedule.Due(), tick + 150ms);
}

}  // namespace
