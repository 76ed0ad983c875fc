// TTimer on the backend's message loop: the count rules, interval 0, one late tick after a long
// handler, and input that waited during a handler before the next tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Records when each tick arrived, in milliseconds since the fixture began.
class TimerTest : public testing::Test {
 protected:
  TimerTest() : owner_(nullptr), timer_(new forms::TTimer(&owner_)), start_(Clock::now()) {
    timer_->OnTimer = [this](forms::TObject*) { ticks_.push_back(Elapsed()); };
  }

  long Elapsed() const {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start_).count();
  }
  void Restart() {
    start_ = Clock::now();
    ticks_.clear();
  }

  forms::TComponent owner_;
  forms::TTimer* timer_;
  Clock::time_point start_;
  std::vector<long> ticks_;
};

// Generous bounds: a loaded machine (and Wine) delivers late, never early.
constexpr long kSlack = 50;
constexpr long kLateSlack = 150;

TEST_F(TimerTest, IsCreatedDisabledWithTheDefaultInterval) {
  EXPECT_FALSE(timer_->Enabled());
  EXPECT_EQ(timer_->Interval(), 1000u);
  timer_->SetInterval(20);
  formsdriver::PumpFor(milliseconds{150});
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(TimerTest, FiresEveryInterval) {
  timer_->SetInterval(100);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{350});
  ASSERT_GE(ticks_.size(), 2u);
  EXPECT_GE(ticks_[0], 100 - kSlack);
  EXPECT_LE(ticks_[0], 100 + kLateSlack);
  EXPECT_GE(ticks_[1] - ticks_[0], 100 - kSlack);
}

// What happens to a running count when, 200 ms into a 300 ms interval, something is assigned.
struct MidCountCase {
  const char* name;
  std::function<void(forms::TTimer&)> change;
  long expectedFirstTick;  // ms after the timer was enabled
};

void PrintTo(const MidCountCase& value, std::ostream* out) { *out << value.name; }

class TimerMidCountTest : public TimerTest, public testing::WithParamInterface<MidCountCase> {};

TEST_P(TimerMidCountTest, FirstTickComesWhenTheCountSays) {
  constexpr unsigned kInterval = 300;
  constexpr milliseconds kChangeAt{200};
  timer_->SetInterval(kInterval);
  Restart();
  timer_->SetEnabled(true);
  formsdriver::PumpFor(kChangeAt);
  ASSERT_TRUE(ticks_.empty());
  GetParam().change(*timer_);
  ASSERT_TRUE(formsdriver::WaitUntil([this] { return !ticks_.empty(); }, milliseconds{1500}));
  EXPECT_GE(ticks_[0], GetParam().expectedFirstTick - kSlack);
  EXPECT_LE(ticks_[0], GetParam().expectedFirstTick + kLateSlack);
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

TEST_F(TimerTest, IntervalZeroNeverFires) {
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

TEST_F(TimerTest, IntervalZeroStopsARunningTimer) {
  timer_->SetInterval(50);
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([this] { return !ticks_.empty(); }, milliseconds{1000}));
  timer_->SetInterval(0);
  const std::size_t before = ticks_.size();
  formsdriver::PumpFor(milliseconds{200});
  EXPECT_EQ(ticks_.size(), before);
}

TEST_F(TimerTest, EnabledAtIntervalZeroStartsCountingWhenGivenAnInterval) {
  timer_->SetInterval(0);
  timer_->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{100});
  ASSERT_TRUE(ticks_.empty());
  Restart();
  timer_->SetInterval(150);
  ASSERT_TRUE(formsdriver::WaitUntil([this] { return !ticks_.empty(); }, milliseconds{1000}));
  EXPECT_GE(ticks_[0], 150 - kSlack);
  EXPECT_LE(ticks_[0], 150 + kLateSlack);
}

TEST_F(TimerTest, DisabledTimerStopsFiring) {
  timer_->SetInterval(30);
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([this] { return !ticks_.empty(); }, milliseconds{1000}));
  timer_->SetEnabled(false);
  const std::size_t before = ticks_.size();
  formsdriver::PumpFor(milliseconds{150});
  EXPECT_EQ(ticks_.size(), before);
}

// How a handler that runs for several intervals spends its time.
enum class Pumping {
  Never,        // blocks throughout
  Throughout,   // like a run loop that keeps the windows alive
  OnceAtTheEnd  // blocks, then lets the loop run once before it returns
};

struct LongHandlerCase {
  const char* name;
  Pumping pumping;
  bool restartsTimer;  // disables and enables the timer first, as a watchdog does
};

void PrintTo(const LongHandlerCase& value, std::ostream* out) { *out << value.name; }

class TimerLongHandlerTest : public TimerTest,
                             public testing::WithParamInterface<LongHandlerCase> {};

TEST_P(TimerLongHandlerTest, DeliversOneLateTickAfterTheHandlerAndNeverReenters) {
  constexpr unsigned kInterval = 100;
  constexpr milliseconds kHandlerTime{350};  // three and a half intervals
  const Pumping pumping = GetParam().pumping;
  int depth = 0;
  int deepest = 0;
  long firstReturned = -1;
  timer_->OnTimer = [&](forms::TObject*) {
    ++depth;
    deepest = std::max(deepest, depth);
    ticks_.push_back(Elapsed());
    if (ticks_.size() == 1) {
      if (GetParam().restartsTimer) {
        timer_->SetEnabled(false);
        timer_->SetEnabled(true);
      }
      const auto until = Clock::now() + kHandlerTime;
      while (Clock::now() < until) {
        if (pumping == Pumping::Throughout) forms::Application()->ProcessMessages();
        std::this_thread::sleep_for(milliseconds{pumping == Pumping::Throughout ? 2 : 20});
      }
      if (pumping == Pumping::OnceAtTheEnd) forms::Application()->ProcessMessages();
      firstReturned = Elapsed();
    }
    --depth;
  };
  timer_->SetInterval(kInterval);
  Restart();
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return ticks_.size() >= 2; }, milliseconds{2000}));
  formsdriver::PumpFor(milliseconds{kInterval / 2});
  EXPECT_EQ(deepest, 1);
  // The tick that fell due meanwhile comes at once after the handler, and only one of them.
  EXPECT_GE(ticks_[1], firstReturned);
  EXPECT_LE(ticks_[1] - firstReturned, kSlack);
  EXPECT_EQ(ticks_.size(), 2u) << "missed ticks were piled up";
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerLongHandlerTest,
    testing::Values(LongHandlerCase{"Blocking", Pumping::Never, false},
                    LongHandlerCase{"PumpingMessages", Pumping::Throughout, false},
                    LongHandlerCase{"PumpingOnceAtTheEnd", Pumping::OnceAtTheEnd, false},
                    LongHandlerCase{"RestartingAndPumping", Pumping::Throughout, true}),
    [](const testing::TestParamInfo<LongHandlerCase>& info) { return info.param.name; });

// A Stop key that reached the window while a long handler ran is handled before the tick that
// fell due meanwhile, as the platform delivers a timer message only when no other one waits.
TEST_F(TimerTest, InputThatWaitedDuringALongHandlerComesBeforeTheNextTick) {
  constexpr unsigned kInterval = 50;
  constexpr milliseconds kHandlerTime{3 * kInterval};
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
  formsdriver::PumpFor(milliseconds{20});
  ASSERT_TRUE(stop->Focused());
  timer_->OnTimer = [&](forms::TObject*) {
    ticks_.push_back(Elapsed());
    if (ticks_.size() > 1) return;
    formsdriver::QueueKeyPress(stop, formsdriver::Key::Space);
    std::this_thread::sleep_for(kHandlerTime);
  };
  timer_->SetInterval(kInterval);
  timer_->SetEnabled(true);
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return stopped; }, milliseconds{2000}));
  formsdriver::PumpFor(milliseconds{2 * kInterval});
  EXPECT_EQ(ticksAtStop, 1u) << "a tick ran before the waiting key";
  EXPECT_EQ(ticks_.size(), 1u);
}

}  // namespace
