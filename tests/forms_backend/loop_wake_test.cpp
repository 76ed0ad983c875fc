// The Win32 loop looks at its queue once per wake, and keeps its order while it does: a message
// that waits comes before a tick that is due, a message that comes during a wait ends it, a
// wait without either ends at its bound, and a counter changed by a tick is painted once before
// the next tick.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "message_loop.h"
#include "native_window.h"
#include "paint_counter.h"
#include "test_form.h"
#include "win32_api.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Far more calls and time than any of these cases needs: a loop that never gets there fails,
// not hangs.
constexpr int kCallLimit = 100000;
constexpr milliseconds kLoopLimit{10000};
// Generous bounds for a loaded machine.
constexpr milliseconds kPromptly{150};
constexpr milliseconds kBoundSlack{500};
constexpr milliseconds kPostAfter{30};

void LoopUntil(const std::function<bool()>& done) {
  const auto end = Clock::now() + kLoopLimit;
  for (int call = 0; call < kCallLimit && !done() && Clock::now() < end; ++call) {
    forms::detail::WaitAndHandleMessage(kLoopLimit);
  }
}

// A window of the test's thread that notes the one message another thread posts to it.
constexpr UINT kNotedMessage = WM_APP + 11;
bool g_noted = false;

LRESULT CALLBACK NoteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNotedMessage) g_noted = true;
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeNotingWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &NoteMessage;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MelvikTestNoting";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         windowClass.hInstance, nullptr);
}

TEST(LoopWakeTest, AMessageThatWaitsWhenATickFallsDueComesFirstAndBothAreHandled) {
  constexpr milliseconds kInterval{30};
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  std::string order;
  timer->OnTimer = [&](forms::TObject*) { order += 't'; };
  timer->SetInterval(static_cast<unsigned>(kInterval.count()));
  timer->SetEnabled(true);
  // The loop's last look found nothing; then the tick falls due and a message comes while the
  // loop does not run.
  forms::detail::WaitAndHandleMessage(milliseconds{1});
  std::this_thread::sleep_for(kInterval * 2);
  formsdriver::PostToTheLoop([&] { order += 'm'; });
  LoopUntil([&] { return order.size() >= 2; });
  EXPECT_EQ(order, "mt");
}

TEST(LoopWakeTest, AMessageThatComesDuringAWaitForATickEndsTheWait) {
  constexpr milliseconds kInterval{2000};
  HWND window = MakeNotingWindow();
  ASSERT_NE(window, nullptr);
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(static_cast<unsigned>(kInterval.count()));
  timer->SetEnabled(true);
  g_noted = false;
  std::thread poster([window] {
    std::this_thread::sleep_for(kPostAfter);
    PostMessageW(window, kNotedMessage, 0, 0);
  });
  const auto began = Clock::now();
  LoopUntil([] { return g_noted; });
  const auto took = Clock::now() - began;
  poster.join();
  DestroyWindow(window);
  EXPECT_TRUE(g_noted);
  EXPECT_LT(took, kPostAfter + kPromptly);
  EXPECT_EQ(ticks, 0);
}

TEST(LoopWakeTest, AWaitWithNothingToHandleEndsAtItsBound) {
  constexpr milliseconds kBound{40};
  constexpr milliseconds kEarliest = kBound - milliseconds{1};
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(60000);
  timer->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{10});
  // The second wait follows a look that found nothing, and waits without another.
  for (int wait = 0; wait < 2; ++wait) {
    const auto began = Clock::now();
    forms::detail::WaitAndHandleMessage(kBound);
    const auto took = Clock::now() - began;
    EXPECT_GE(took, kEarliest) << "wait " << wait;
    EXPECT_LT(took, kBound + kBoundSlack) << "wait " << wait;
  }
}

TEST(LoopWakeTest, ACounterChangedByATickIsPaintedOnceBeforeTheNextTick) {
  constexpr unsigned kIntervalMs = 100;
  constexpr int kTicks = 6;
  auto form = formstest::MakeForm();
  auto* counter = new forms::TEdit(form.get());
  counter->SetReadOnly(true);
  counter->SetBounds(10, 10, 120, 24);
  form->Show();
  formsdriver::PumpFor(milliseconds{50});
  formstest::PaintCounter paints(counter->Widget()->Handle());
  ASSERT_TRUE(paints.Hooked());
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(kIntervalMs);
  std::vector<int> paintsBetweenTicks;
  int value = 0;
  timer->OnTimer = [&](forms::TObject*) {
    if (value > 0) paintsBetweenTicks.push_back(paints.Paints());
    paints.Reset();
    counter->SetText(std::to_string(++value));
  };
  timer->SetEnabled(true);
  LoopUntil([&] { return value >= kTicks; });
  timer->SetEnabled(false);
  EXPECT_EQ(paintsBetweenTicks, std::vector<int>(kTicks - 1, 1));
}

}  // namespace
