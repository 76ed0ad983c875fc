// Driving the Win32 window layer in tests: the message loop for a while, keys as the keyboard
// sends them to the focused window, the windows under controls.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "control.h"
#include "win32_api.h"

namespace win32test {

// Handles messages and timer ticks for duration, sleeping a millisecond between passes.
void PumpFor(std::chrono::milliseconds duration);

// Handles messages until condition holds or limit has passed; whether it holds.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
// After Show: the window system makes the form the active window from the loop, and only the
// active form's controls take the keyboard. A loaded machine may take a while.
bool PumpUntilActive(const forms::TControl* form);

HWND HandleOf(const forms::TControl* control);

// A key press to the window that has the focus, through the message loop (which handles the
// navigation keys), as WM_KEYDOWN, the character it makes, and WM_KEYUP.
// keyData is the key messages' lParam (repeat count, scan code and flags such as the
// extended-key bit).
void PressKey(WPARAM virtualKey, LPARAM keyData = 0);
// Typed characters to the window that has the focus, through the message loop.
void TypeText(std::wstring_view text);

}  // namespace win32test
