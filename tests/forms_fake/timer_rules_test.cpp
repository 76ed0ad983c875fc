// TTimer's rules on the fake clock, to the millisecond: the count and its restarts, interval
// 0, the grid of deadlines after a late loop, one late tick after a long handler, and input
// that waited during a handler before the next tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <vector>

#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;

// Records when each tick arrived, in fake milliseconds since the fixture began.
class TimerRulesTest : public testing::Test {
 protected:
  TimerRulesTest() : owner_(nullptr), timer_(new forms::TTimer(&owner_)) {
    timer_->OnTimer = [this](forms::TObject*) { ticks_.push_back(Elapsed()); };
  }

  long Elapsed() const {
    return std::chrono::duration_cast<milliseconds>(fakeforms::Now() - start_).count();
  }

  forms::TComponent owner_;
  forms::TTimer* timer_;
  fakeforms::Clock::time_point start_ = fakeforms::Now();
  std::vector<long> ticks_;
};

TEST_F(TimerRulesTest, IsCreatedDisabledWithTheDefaultInterval) {
  EXPECT_FALSE(timer_->Enabled());
  EXPECT_EQ(timer_->Interval(), forms::TTimer::kDefaultInterval);
  timer_->SetInterval(20);
  formsdriver::PumpFor(milliseconds{150});
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(TimerRulesTest, FiresEveryInterval) {
  timer_->SetInterval(100);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{350});
  EXPECT_EQ(ticks_, (std::vector<long>{100, 200, 300}));
}

// What happens to a running count when, 200 ms into a 300 ms interval, something is assigned.
struct MidCountCase {
  const char* name;
  std::function<void(forms::TTimer&)> change;
  long firstTick;  // ms after the timer was enabled
};

void PrintTo(const MidCountCase& c, std::ostream* out) { *out << c.name; }

class TimerMidCountTest : public TimerRulesTest,
                          public testing::WithParamInterface<MidCountCase> {};

TEST_P(TimerMidCountTest, FirstTickComesWhenTheCountSays) {
  timer_->SetInterval(300);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{200});
  ASSERT_TRUE(ticks_.empty());
  GetParam().change(*timer_);
  ASSERT_TRUE(formsdriver::WaitUntil([this] { return !ticks_.empty(); }, milliseconds{1000}));
  EXPECT_EQ(ticks_.front(), GetParam().firstTick);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerMidCountTest,
    testing::Values(MidCountCase{"DisableAndEnableRestartsTheCount",
                                 [](forms::TTimer& t) {
                                   t.SetEnabled(false);
                                   t.SetEnabled(true);
                                 },
                                 200 + 300},
                    MidCountCase{"ADifferentIntervalRestartsTheCount",
                                 [](forms::TTimer& t) { t.SetInterval(400); }, 200 + 400},
                    MidCountCase{"TheSameIntervalKeepsTheCount",
                                 [](forms::TTimer& t) { t.SetInterval(300); }, 300},
                    MidCountCase{"EnablingAnEnabledTimerKeepsTheCount",
                                 [](forms::TTimer& t) { t.SetEnabled(true); }, 300}),
    [](const testing::TestParamInfo<MidCountCase>& info) { return info.param.name; });

TEST_F(TimerRulesTest, IntervalZeroNeverFires) {
  timer_->SetInterval(0);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{200});
  EXPECT_TRUE(ticks_.empty());
  EXPECT_TRUE(timer_->Enabled());
  // An interval given and taken back before the loop ran starts nothing either.
  timer_->SetInterval(30);
  timer_->SetInterval(0);
  formsdriver::PumpFor(milliseconds{200});
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(TimerRulesTest, IntervalZeroStopsARunningTimer) {
  timer_->SetInterval(50);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{120});
  ASSERT_EQ(ticks_.size(), 2u);
  timer_->SetInterval(0);
  formsdriver::PumpFor(milliseconds{200});
  EXPECT_EQ(ticks_.size(), 2u);
}

TEST_F(TimerRulesTest, EnabledAtIntervalZeroStartsCountingWhenGivenAnInterval) {
  timer_->SetInterval(0);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{100});
  timer_->SetInterval(150);
  formsdriver::PumpFor(milliseconds{200});
  EXPECT_EQ(ticks_, (std::vector<long>{100 + 150}));
}

TEST_F(TimerRulesTest, ADisabledTimerStopsFiring) {
  timer_->SetInterval(30);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{70});
  timer_->SetEnabled(false);
  formsdriver::PumpFor(milliseconds{150});
  EXPECT_EQ(ticks_, (std::vector<long>{30, 60}));
}

// A loop held up for three and a half intervals: the ticks that fell due meanwhile come as
// one, and the count stays on its grid.
TEST_F(TimerRulesTest, ALateLoopGetsOneTickAndTheGridGoesOn) {
  timer_->SetInterval(100);
  timer_->SetEnabled(true);
  fakeforms::AdvanceClock(milliseconds{350});
  formsdriver::PumpFor(milliseconds{100});
  EXPECT_EQ(ticks_, (std::vector<long>{350, 400}));
}

// A first handler that takes its time and does not restart the timer: a tick that fell due
// while it ran comes once, at once after it, and the count goes on from that tick; a handler
// shorter than the interval leaves the count on its grid.
struct LongHandlerCase {
  const char* name;
  milliseconds handlerTime;
  std::vector<long> ticks;  // ms after the timer was enabled, over 580 ms
};

class LongHandlerTest : public TimerRulesTest,
                        public testing::WithParamInterface<LongHandlerCase> {};

TEST_P(LongHandlerTest, GetsOneLateTickAtOnceAfterIt) {
  timer_->OnTimer = [this](forms::TObject*) {
    ticks_.push_back(Elapsed());
    if (ticks_.size() == 1) fakeforms::AdvanceClock(GetParam().handlerTime);
  };
  timer_->SetInterval(100);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{580});
  EXPECT_EQ(ticks_, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, LongHandlerTest,
    testing::Values(LongHandlerCase{"Shorter", milliseconds{60}, {100, 200, 300, 400, 500}},
                    LongHandlerCase{
                        "OneAndAHalfIntervals", milliseconds{150}, {100, 250, 350, 450, 550}},
                    LongHandlerCase{"ThreeAndAHalfIntervals", milliseconds{350}, {100, 450, 550}}),
    [](const testing::TestParamInfo<LongHandlerCase>& info) { return info.param.name; });

// A watchdog's handler that restarts its timer, then keeps the windows alive for three and a
// half intervals: the tick that fell due meanwhile comes once, at once after it.
TEST_F(TimerRulesTest, ARestartingHandlerThatPumpsGetsOneLateTickAtOnceAndIsNeverReentered) {
  constexpr milliseconds kInterval{100};
  constexpr milliseconds kHandlerTime{350};
  constexpr milliseconds kStep{2};
  int depth = 0;
  int deepest = 0;
  long returned = -1;
  timer_->OnTimer = [&](forms::TObject*) {
    ++depth;
    deepest = std::max(deepest, depth);
    ticks_.push_back(Elapsed());
    if (ticks_.size() == 1) {
      timer_->SetEnabled(false);
      timer_->SetEnabled(true);
      for (milliseconds spent{0}; spent < kHandlerTime; spent += kStep) {
        fakeforms::AdvanceClock(kStep);
        forms::Application()->ProcessMessages();
      }
      returned = Elapsed();
    }
    --depth;
  };
  timer_->SetInterval(static_cast<unsigned>(kInterval.count()));
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return ticks_.size() >= 2; }, milliseconds{2000}));
  formsdriver::PumpFor(kInterval / 2);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(ticks_[1], returned) << "the tick that fell due waited";
  EXPECT_EQ(ticks_.size(), 2u) << "missed ticks were piled up";
}

// A Stop key that reached the window while a long handler ran is handled before the tick that
// fell due meanwhile, even where the platform delivers that tick first (as the fake does).
TEST_F(TimerRulesTest, InputThatWaitedDuringALongHandlerComesBeforeTheNextTick) {
  constexpr milliseconds kHandlerTime{150};
  auto form = formstest::MakeForm();
  auto* stop = new forms::TButton(form.get());
  stop->SetBounds(10, 10, 80, 30);
  bool stopped = false;
  std::size_t ticksAtStop = 0;
  stop->OnClick = [&](forms::TObject*) {
    timer_->SetEnabled(false);
    stopped = true;
    ticksAtStop = ticks_.size();
  };
  form->Show();
  stop->SetFocus();
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return stop->Focused(); }, milliseconds{50}));
  timer_->OnTimer = [&](forms::TObject*) {
    ticks_.push_back(Elapsed());
    if (ticks_.size() > 1) return;
    formsdriver::QueueKeyPress(stop, formsdriver::Key::Space);
    fakeforms::AdvanceClock(kHandlerTime);
  };
  timer_->SetInterval(50);
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return stopped; }, milliseconds{2000}));
  formsdriver::PumpFor(milliseconds{100});
  EXPECT_EQ(ticksAtStop, 1u) << "a tick ran before the waiting key";
  EXPECT_EQ(ticks_.size(), 1u);
}

}  // namespace
