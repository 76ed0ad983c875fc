// The fake window system under the fake backend: a clock that moves only when a loop waits or
// a test lets time pass, the message queue, the timers, the windows' activation and focus, the
// keyboard, and the text measure. Everything is deterministic and lives in this process.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "graphics.h"
#include "native_widget.h"

namespace fakeforms {

using forms::detail::NativeWidget;
using Clock = std::chrono::steady_clock;

// The screen's logical DPI: 1.25 screen pixels per design pixel, so that rounding shows.
inline constexpr double kScreenDpi = 150.0;
// The program file the fake application reports.
inline constexpr const char* kProgramPath = "/opt/fake/forms_fake_test";
// A character is as wide as this share of the face's height, in percent, at the designed
// stretch; every character alike.
inline constexpr int kCharWidthPercentOfHeight = 50;
// The frame of a group box and the bevel of a panel, in screen pixels.
inline constexpr int kGroupFrame = 2;
inline constexpr int kBevelWidth = 1;

// The clock. It starts far from its epoch, so that no time point before a start is negative.
Clock::time_point Now();
// Time passes without a message being handled, as in a handler that blocks.
void AdvanceClock(Clock::duration by);

// The widget tree.
NativeWidget* NewWidget(forms::detail::FakeKind kind, NativeWidget* parent);
void Attach(NativeWidget* child, NativeWidget* parent);
// Deletes the widget with its children; nothing the fake keeps points at them afterwards.
void Destroy(NativeWidget* widget);
NativeWidget* WindowOf(const NativeWidget* widget);
// Whether widget is ancestor itself or lies inside it.
bool IsWithin(const NativeWidget* widget, const NativeWidget* ancestor);
// The client area's inner edge: the frame that a panel's bevel or a group box draws.
int FrameOf(const NativeWidget* widget);

// Fonts: the widget's own, or its nearest parent's; the designed default without any.
forms::TFont FaceOf(const NativeWidget* widget);
// The face's character height in screen pixels.
int LineHeight(const forms::TFont& face);
// The width in screen pixels of the text in the face condensed to stretch percent.
int TextWidth(std::string_view utf8Text, const forms::TFont& face, int stretch);

// Focus and activation.
NativeWidget* ActiveWindow();
// Asks for the window's activation; it comes as a message, as the window system's does.
void RequestActivation(NativeWidget* window);
void Deactivate(NativeWidget* window);
// Gives the widget the focus of its window (not by the mouse).
void GiveFocus(NativeWidget* widget);
// Tab (forward) or Shift+Tab from the window's focus widget.
void MoveFocus(NativeWidget* window, bool forward);
// The tab stop after (or before) widget, as the layer's query of the window tells it, or none.
NativeWidget* NextTabStop(NativeWidget* window, const NativeWidget* widget, bool forward);

// The keyboard, handled at once by the focus widget of the window; a window behind a modal
// one takes no keys.
// Escape reaches the focused control, which no control of the layer takes.
enum class Key {
  Tab,
  ShiftTab,
  Enter,
  Escape,
  Space,
  Backspace,
  Delete,
  Home,
  End,
  Left,
  Right,
  Up,
  Down
};
void Press(NativeWidget* window, Key key);
void Type(NativeWidget* window, std::string_view utf8Text);
void SelectAll(NativeWidget* window);

// The message loop. Queued work runs in order when the loop handles waiting messages.
void Queue(NativeWidget* target, std::function<void()> work);
// The waiting messages only: no timer and no posted timer work.
void HandleWaitingMessages();
// Everything that waits or is due now, without moving the clock.
void ProcessMessages();
// Waits for at least one message: the clock moves on to the next deadline when nothing waits,
// by bound at most.
void HandleMessage(Clock::duration bound);
void Wake();
// Runs the loop for duration of the fake clock, or until the predicate holds.
void PumpFor(Clock::duration duration);
bool WaitUntil(const std::function<bool()>& predicate, Clock::duration timeout);

// The timers that the loop drives (fake_timer.h).
class FakeTimerBackend;
void AddTimer(FakeTimerBackend* timer);
void RemoveTimer(FakeTimerBackend* timer);

// The message box shown now, with the window it belongs to.
struct MessageBox {
  std::string title;
  std::string text;
  NativeWidget* owner = nullptr;
};
const std::optional<MessageBox>& ShownMessageBox();
// Runs a box until OK is pressed in it.
void RunMessageBox(MessageBox box);
bool PressOk();

}  // namespace fakeforms
