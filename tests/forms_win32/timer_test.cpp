// TTimer on the backend's message loop: the count rules, interval 0, a late tick after a long
// handler, and ticks only when no message waits.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "forms.h"
#include "win32_events.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Generous bounds: Wine and a loaded machine deliver late, never early.
constexpr long kSlack = 50;
constexpr long kLateSlack = 150;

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

TEST_F(TimerTest, FiresEveryIntervalOnceEnabled) {
  timer_->SetInterval(100);
  win32test::PumpFor(milliseconds{150});
  EXPECT_TRUE(ticks_.empty()) << "a timer is created disabled";
  Restart();
  timer_->SetEnabled(true);
  win32test::PumpFor(milliseconds{350});
  ASSERT_GE(ticks_.size(), 2u);
  EXPECT_GE(ticks_[0], 100 - kSlack);
  EXPECT_LE(ticks_[0], 100 + kLateSlack);
  EXPECT_GE(ticks_[1] - ticks_[0], 100 - kSlack);
}

TEST_F(TimerTest, IntervalZeroNeverFires) {
  timer_->SetInterval(0);
  timer_->SetEnabled(true);
  win32test::PumpFor(milliseconds{200});
  EXPECT_TRUE(ticks_.empty());
  timer_->SetInterval(30);
  timer_->SetInterval(0);
  win32test::PumpFor(milliseconds{200});
  EXPECT_TRUE(ticks_.empty());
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
  timer_->SetInterval(300);
  Restart();
  timer_->SetEnabled(true);
  win32test::PumpFor(milliseconds{200});
  ASSERT_TRUE(ticks_.empty());
  GetParam().change(*timer_);
  win32test::PumpFor(milliseconds{GetParam().expectedFirstTick + kLateSlack + 50});
  ASSERT_FALSE(ticks_.empty());
  EXPECT_GE(ticks_[0], GetParam().expectedFirstTick - kSlack);
  EXPECT_LE(ticks_[0], GetParam().expectedFirstTick + kLateSlack);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Timer, TimerMidCountTest,
    testing::Values(MidCountCase{"DisableEnableRestarts",
                                 [](forms::TTimer& t) {
                                   t.SetEnabled(false);
                                   t.SetEnabled(true);
                                 },
                                 500},
                    MidCountCase{"NewIntervalRestarts",
                                 [](forms::TTimer& t) { t.SetInterval(400); }, 600},
                    MidCountCase{"SameIntervalKeepsTheCount",
                                 [](forms::TTimer& t) { t.SetInterval(300); }, 300},
                    MidCountCase{"EnablingAgainKeepsTheCount",
                                 [](forms::TTimer& t) { t.SetEnabled(true); }, 300}),
    [](const testing::TestParamInfo<MidCountCase>& info) { return info.param.name; });

// A handler that blocks for several intervals: the ticks that fell due meanwhile come as one,
// right after it, and the handler never runs inside itself.
TEST_F(TimerTest, LongHandlerIsFollowedByOneLateTick) {
  constexpr long kInterval = 50;
  constexpr milliseconds kBlock{230};
  int depth = 0;
  int deepest = 0;
  timer_->OnTimer = [&](forms::TObject*) {
    ++depth;
    deepest = std::max(deepest, depth);
    ticks_.push_back(Elapsed());
    if (ticks_.size() == 1) {
      std::this_thread::sleep_for(kBlock);
      // A handler that pumps messages does not re-enter itself.
      forms::Application()->ProcessMessages();
    }
    --depth;
  };
  timer_->SetInterval(kInterval);
  Restart();
  timer_->SetEnabled(true);
  win32test::PumpFor(milliseconds{kInterval + kBlock.count() + kInterval / 2});
  timer_->SetEnabled(false);
  EXPECT_EQ(deepest, 1);
  ASSERT_GE(ticks_.size(), 2u);
  const long handlerEnd = ticks_[0] + kBlock.count();
  EXPECT_GE(ticks_[1], handlerEnd);
  EXPECT_LE(ticks_[1], handlerEnd + kSlack) << "the late tick comes right after the handler";
  // One late tick, not one for each interval that passed.
  if (ticks_.size() > 2) {
    EXPECT_GE(ticks_[2] - ticks_[1], kInterval - kSlack / 2);
  }
}

// The window procedure of a plain window that records the messages it is sent.
std::vector<int>* g_order = nullptr;
constexpr UINT kRecordedMessage = WM_APP + 7;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRecordedMessage && g_order != nullptr) g_order->push_back(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(TimerTest, TickWaitsForTheMessagesInTheQueue) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &RecordingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MelvikTestRecorder";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  std::vector<int> order;
  g_order = &order;
  timer_->OnTimer = [&](forms::TObject*) { order.push_back(1); };
  timer_->SetInterval(20);
  timer_->SetEnabled(true);
  // The tick falls due while nothing pumps; then a message arrives before the loop runs.
  std::this_thread::sleep_for(milliseconds{60});
  PostMessageW(window, kRecordedMessage, 0, 0);
  PostMessageW(window, kRecordedMessage, 0, 0);
  forms::Application()->ProcessMessages();
  timer_->SetEnabled(false);
  g_order = nullptr;
  DestroyWindow(window);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 1);
}

}  // namespace
