// Counts the paint messages the message loop takes out of the queue for one window, through a
// GetMessage hook on this thread, for as long as the counter lives.
#pragma once

#include "win32_api.h"

namespace formstest {

class PaintCounter {
 public:
  explicit PaintCounter(HWND window) {
    window_ = window;
    paints_ = 0;
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &CountPaint, nullptr, GetCurrentThreadId());
  }
  ~PaintCounter() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    window_ = nullptr;
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  bool Hooked() const { return hook_ != nullptr; }
  int Paints() const { return paints_; }
  void Reset() { paints_ = 0; }

 private:
  // A hook procedure has no context of its own: one counter at a time, on the test's thread.
  static LRESULT CALLBACK CountPaint(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_PAINT &&
        message->hwnd == window_) {
      ++paints_;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline HWND window_ = nullptr;
  static inline int paints_ = 0;
  HHOOK hook_ = nullptr;
};

}  // namespace formstest
