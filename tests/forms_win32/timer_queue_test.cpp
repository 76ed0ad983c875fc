// TTimer on the Win32 message loop: a tick that fell due waits for the messages already in the
// queue, as WM_TIMER comes only when no other message waits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "forms.h"
#include "win32_api.h"

namespace {

using std::chrono::milliseconds;

// The window procedure of a plain window that records the messages it is sent.
std::vector<int>* g_order = nullptr;
constexpr UINT kRecordedMessage = WM_APP + 7;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRecordedMessage && g_order != nullptr) g_order->push_back(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32TimerTest, TickWaitsForTheMessagesInTheQueue) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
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
  timer->OnTimer = [&](forms::TObject*) { order.push_back(1); };
  timer->SetInterval(20);
  timer->SetEnabled(true);
  // The tick falls due while nothing pumps; then a message arrives before the loop runs.
  std::this_thread::sleep_for(milliseconds{60});
  PostMessageW(window, kRecordedMessage, 0, 0);
  PostMessageW(window, kRecordedMessage, 0, 0);
  forms::Application()->ProcessMessages();
  timer->SetEnabled(false);
  g_order = nullptr;
  DestroyWindow(window);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], 0);
  EXPECT_EQ(order[1], 0);
  EXPECT_EQ(order[2], 1);
}

}  // namespace
