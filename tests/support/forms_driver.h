// Driving the window layer in tests the same way on every backend: the message loop for a
// bounded time, keys and typed text as the keyboard delivers them to the focused control, and
// what the native controls show. One implementation per backend (qt_forms_driver.cpp,
// win32_forms_driver.cpp); the behaviour suites of the window layer use only this header.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics.h"

namespace forms {
class TComboBox;
class TControl;
class TForm;
class TLabel;
class TRadioGroup;
}  // namespace forms

namespace formsdriver {

// A rectangle of screen pixels.
struct ShownRect {
  int left = 0;
  int top = 0;
  int right = 0;  // one past the last column
  int bottom = 0;
  bool operator==(const ShownRect&) const = default;
};

// The keys the behaviour suites press; printable characters go through TypeText. ShiftTab is
// Tab with Shift held; KeypadEnter the Enter key of the numeric keypad.
enum class Key {
  Tab,
  ShiftTab,
  Enter,
  KeypadEnter,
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

// Rules of a platform's own controls that its backend keeps instead of the designs; a suite
// checks what else holds and skips the rest there, giving the reason.
enum class PlatformRule {
  // A drop-down combo box is as high as its font makes its selection field.
  ComboHeightFromFont,
  // A face is made narrower in whole steps of its average character width, which its glyphs
  // do not follow evenly: the narrowest face allowed may leave a text a few pixels too wide.
  FaceNarrowsInWholeSteps,
  // An enlarged picture is smoothed: neighbouring pixels blend across the blocks they fill.
  StretchSmoothsAcrossPixels,
};
// The reason where this backend's platform keeps the rule, nothing where it does not.
std::optional<std::string> PlatformKeeps(PlatformRule rule);

// Handles messages (timers, posted input, painting) for the given time, then returns.
void PumpFor(std::chrono::milliseconds duration);

// Posts a message to the application's message queue whose handling runs work, as the window
// system queues its own.
void PostToTheLoop(std::function<void()> work);

// Handles messages until the predicate holds or the time-out has passed; true when it holds.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout);

// A press and release of the key, handled at once by the control that has the focus in the
// window of the given control (the navigation keys through the backend's own handling).
void PressKey(forms::TControl* control, Key key);

// UTF-8 text typed one character at a time into the focused control of the control's window.
void TypeText(forms::TControl* control, std::string_view utf8Text);

// Selects all of the text in the focused edit field of the control's window, so that what is
// typed next replaces it.
void SelectAllText(forms::TControl* control);

// Whether part of the text of the edit box is selected (what typing would replace).
bool TextSelected(const forms::TControl* edit);

// A press and release of the key queued for the control's window behind whatever already
// waits there; the message loop delivers them later.
void QueueKeyPress(forms::TControl* control, Key key);

// Whether the native button of item `index` shows itself checked.
bool ItemShownChecked(const forms::TRadioGroup* group, int index);

// The item of the group whose native button holds the focus, -1 for none.
int FocusedItem(const forms::TRadioGroup* group);
// Lets the native button of item `index` take input or not (the layer has no such setting:
// a system or a skin may disable one).
void SetItemTakesInput(const forms::TRadioGroup* group, int index, bool takesInput);

// Where the native button of item `index` sits in the group, in screen pixels.
ShownRect ShownItemBounds(const forms::TRadioGroup* group, int index);

// Whether the native box has a field that takes typed text (an editable box).
bool TakesTypedText(const forms::TComboBox* box);

// The entry the native list shows selected, -1 for none.
int ShownSelection(const forms::TComboBox* box);

// The width in pixels of the label's text as its native widget draws it, in its font, and the
// width of the native widget itself.
int DrawnTextWidth(const forms::TLabel* label);
int ShownWidth(const forms::TControl* control);

// Screen pixels per design pixel: the screen's logical pixels per inch over 120.
double ScreenScale();

// Where the control's native widget sits in the client area of its native parent, in screen
// pixels, and whether it sits inside the container's native widget.
ShownRect ShownBounds(const forms::TControl* control);
// The client area of a container's native widget, inside its frame, in its own pixels.
ShownRect ShownClientArea(const forms::TControl* container);
bool ShownInside(const forms::TControl* child, const forms::TControl* container);

// The form's window: its client area and its position on the screen in screen pixels, its
// title, and the frame it shows.
struct ShownSize {
  int width = 0;
  int height = 0;
};
struct ShownPoint {
  int left = 0;
  int top = 0;
};
ShownSize ShownClientSize(const forms::TForm* form);
ShownPoint ShownPosition(const forms::TForm* form);
std::string ShownCaption(const forms::TForm* form);
struct TitleBar {
  bool caption = false;
  bool systemMenu = false;
  bool closeBox = false;
  bool minimiseBox = false;
  bool maximiseBox = false;
  bool resizable = false;
};
TitleBar ShownTitleBar(const forms::TForm* form);

// The font the control's native widget draws with: its character height in screen pixels,
// its style, and the face the system actually chose for it.
struct ShownFontView {
  int characterHeight = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string face;
};
ShownFontView ShownFont(const forms::TControl* control);

// The colour of the pixel at the control-relative position, as the screen holds it now (the
// platform's copy, not a fresh rendering); nothing where the screen cannot be read.
std::optional<forms::TColor> ShownPixel(const forms::TControl* control, int x, int y);

// Whether the window system gives the keyboard to the form's window now.
bool HoldsTheKeyboard(const forms::TForm* form);
// Whether the keyboard focus of the control's window is in the control's native widget (or in
// one of its parts, such as the buttons of a radio group).
bool HoldsTheFocus(const forms::TControl* control);

// Whether the control's native widget (or the form's window) is drawn as enabled: a window
// disabled behind a modal one leaves its controls drawn as they were.
bool ShownEnabled(const forms::TControl* control);
// Whether the native widget and every native window it sits in are enabled, so that the window
// system may hand it input.
bool EnabledWithItsWindows(const forms::TControl* control);

// Whether the control's native widget is shown on the screen now (it and its parents shown).
bool ShownVisible(const forms::TControl* control);

// The tooltip the window system shows over the control's native widget, or over the native
// button of item `index` of a radio group ("" for none).
std::string ShownHint(const forms::TControl* control);
std::string ShownItemHint(const forms::TRadioGroup* group, int index);

// A left click in the middle of the control's native widget, or of item `index` of a radio
// group, as the mouse delivers it: the window system hands it to no window that takes no input.
void Click(forms::TControl* control);
void ClickItem(const forms::TRadioGroup* group, int index);

// The close command of the form's title bar (the close box, or the task bar's Close).
void PressCloseBox(forms::TForm* form);

// The window system makes the form's window the active one, as a click on its title bar does.
void ActivateWindowOf(forms::TForm* form);

// A window of another program, which takes the activation and the keyboard from the
// application's windows while it lives; ActivateWindowOf gives them back.
class AnotherProgram {
 public:
  AnotherProgram();
  ~AnotherProgram();
  AnotherProgram(const AnotherProgram&) = delete;
  AnotherProgram& operator=(const AnotherProgram&) = delete;

  // Whether its window holds the activation now.
  bool Active() const;

  struct Native;

 private:
  std::unique_ptr<Native> native_;
};

// What a message box that is shown now shows.
struct MessageBoxView {
  std::string title;
  std::string text;
  bool errorIcon = false;
};
std::optional<MessageBoxView> ShownMessageBox();
// Whether a message box is shown now with the form's window as its owner.
bool MessageBoxOwnedBy(const forms::TForm* form);
// Presses OK in the message box that is shown now; false when none is.
bool PressOkInMessageBox();

// Counts how often the native widget of a control paints itself while the watch lives.
class PaintWatch {
 public:
  explicit PaintWatch(const forms::TControl* control);
  ~PaintWatch();
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  int Paints() const;

  struct Native;

 private:
  std::unique_ptr<Native> native_;
};

}  // namespace formsdriver
