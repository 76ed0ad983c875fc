// ProcessMessages handles every message that waits, and returns without waiting for more.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"
#include "win32_events.h"

namespace {

int g_handled = 0;
constexpr UINT kCountedMessage = WM_APP + 9;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCountedMessage) ++g_handled;
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeCountingWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &CountingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MelvikTestCounter";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

TEST(ProcessMessagesTest, HandlesEveryWaitingMessageAndReturnsWithoutWaiting) {
  HWND window = MakeCountingWindow();
  ASSERT_NE(window, nullptr);
  constexpr int kPosted = 200;
  g_handled = 0;
  for (int i = 0; i < kPosted; ++i) PostMessageW(window, kCountedMessage, 0, 0);
  // A timer that is far from due must not keep ProcessMessages waiting.
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(5000);
  timer->SetEnabled(true);
  const auto started = std::chrono::steady_clock::now();
  forms::Application()->ProcessMessages();
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(g_handled, kPosted);
  EXPECT_LT(took, std::chrono::milliseconds{1000});
  DestroyWindow(window);
}

TEST(ProcessMessagesTest, HandleMessageWaitsForTheNextTick) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(30);
  timer->SetEnabled(true);
  // Each call handles one message or tick; a bounded number of calls reaches the tick.
  for (int call = 0; call < 1000 && ticks == 0; ++call) forms::Application()->HandleMessage();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
