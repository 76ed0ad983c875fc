#include "win32_events.h"

#include <thread>

#include "application.h"
#include "native_window.h"

namespace win32test {
namespace {

constexpr auto kPause = std::chrono::milliseconds{1};

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
  PostMessageW(window, message, wParam, lParam);
  forms::Application()->ProcessMessages();
}

}  // namespace

void PumpFor(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  // The body runs before the clock is checked, so even a zero duration handles messages once.
  do {
    forms::Application()->ProcessMessages();
    std::this_thread::sleep_for(kPause);
  } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // zero limit.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    forms::Application()->ProcessMessages();
    std::this_thread::sleep_for(kPause);
  }
  return true;
}

bool PumpUntilActive(const forms::TControl* form) {
  constexpr auto kActivationLimit = std::chrono::milliseconds{5000};
  HWND window = HandleOf(form);
  return PumpUntil([window] { return GetActiveWindow() == window; }, kActivationLimit);
}

HWND HandleOf(const forms::TControl* control) { return control->Widget()->Handle(); }

void PressKey(WPARAM virtualKey, LPARAM keyData) {
  HWND focus = GetFocus();
  Post(focus, WM_KEYDOWN, virtualKey, keyData);
  Post(GetFocus(), WM_KEYUP, virtualKey, keyData);
}

void TypeText(std::wstring_view text) {
  for (const wchar_t c : text) Post(GetFocus(), WM_CHAR, c);
}

}  // namespace win32test
