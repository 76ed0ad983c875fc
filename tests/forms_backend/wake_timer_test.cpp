// The loop's waitable timer: set again only for a new deadline or after it signalled, and an
// unchanged deadline still signals when it comes.
#include "wake_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "win32_api.h"

namespace {

using forms::detail::WakeClock;
using forms::detail::WakeTimer;
using std::chrono::milliseconds;

constexpr milliseconds kLater{5000};
constexpr milliseconds kLaterStill{6000};
// Far longer than any deadline of these tests: a timer that never signals fails, not hangs.
constexpr DWORD kWaitLimitMs = 5000;
// "At once" on a loaded machine.
constexpr DWORD kAtOnceMs = 1000;
// Wine's server may count a relative due time from a clock read a little before the call.
constexpr milliseconds kEarlySignal{1};

enum class Step { SameDeadline, OtherDeadline, Signalled, Now };

struct SettingCase {
  const char* name;
  std::vector<Step> steps;
  std::size_t settings;
};

class WakeTimerSettingTest : public testing::TestWithParam<SettingCase> {};

TEST_P(WakeTimerSettingTest, SetsTheSystemTimerOnlyWhenItsDeadlineChanges) {
  WakeTimer timer;
  ASSERT_NE(timer.Handle(), nullptr);
  const WakeClock::time_point deadline = WakeClock::now() + kLater;
  for (const Step step : GetParam().steps) {
    switch (step) {
      case Step::SameDeadline:
        timer.SignalAt(deadline);
        break;
      case Step::OtherDeadline:
        timer.SignalAt(deadline + (kLaterStill - kLater));
        break;
      case Step::Signalled:
        timer.Signalled();
        break;
      case Step::Now:
        timer.SignalNow();
        break;
    }
  }
  EXPECT_EQ(timer.Settings(), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WakeTimerSettingTest,
    testing::Values(
        SettingCase{"OneDeadlineAskedTwice", {Step::SameDeadline, Step::SameDeadline}, 1},
        SettingCase{"ANewDeadline", {Step::SameDeadline, Step::OtherDeadline}, 2},
        SettingCase{"BackToTheFirstDeadline",
                    {Step::SameDeadline, Step::OtherDeadline, Step::SameDeadline},
                    3},
        SettingCase{"TheSameDeadlineAfterItSignalled",
                    {Step::SameDeadline, Step::Signalled, Step::SameDeadline},
                    2},
        SettingCase{"TheSameDeadlineAfterASignalAtOnce",
                    {Step::SameDeadline, Step::Now, Step::SameDeadline},
                    3}),
    [](const testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST(WakeTimerTest, ADeadlineAskedForTwiceSignalsWhenItComes) {
  constexpr milliseconds kAhead{40};
  WakeTimer timer;
  ASSERT_NE(timer.Handle(), nullptr);
  const WakeClock::time_point deadline = WakeClock::now() + kAhead;
  timer.SignalAt(deadline);
  timer.SignalAt(deadline);
  ASSERT_EQ(WaitForSingleObject(timer.Handle(), kWaitLimitMs), WAIT_OBJECT_0);
  EXPECT_GE(WakeClock::now(), deadline - kEarlySignal);
  EXPECT_EQ(timer.Settings(), 1u);
}

TEST(WakeTimerTest, APassedDeadlineSignalsAtOnce) {
  WakeTimer timer;
  ASSERT_NE(timer.Handle(), nullptr);
  timer.SignalAt(WakeClock::now() - milliseconds{1});
  EXPECT_EQ(WaitForSingleObject(timer.Handle(), kAtOnceMs), WAIT_OBJECT_0);
}

}  // namespace
