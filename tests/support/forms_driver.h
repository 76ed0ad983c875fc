// Driving the window layer in tests the same way on every backend: the message loop for a
// bounded time, keys and typed text as the keyboard delivers them to the focused control, and
// what the native controls show. One implementation per backend (qt_forms_driver.cpp,
// win32_forms_driver.cpp); the behaviour suites of the window layer use only this header.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace forms {
class TComboBox;
class TControl;
class TForm;
class TLabel;
class TRadioGroup;
}  // namespace forms

namespace formsdriver {

// The keys the behaviour suites press; printable characters go through TypeText.
enum class Key { Tab, Enter, Space, Backspace, Delete, Home, End, Left, Right, Up, Down };

// Handles messages (timers, posted input, painting) for the given time, then returns.
void PumpFor(std::chrono::milliseconds duration);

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

// The entry the native list shows selected, -1 for none.
int ShownSelection(const forms::TComboBox* box);

// The width in pixels of the label's text as its native widget draws it, in its font, and the
// width of the native widget itself.
int DrawnTextWidth(const forms::TLabel* label);
int ShownWidth(const forms::TControl* control);

// Whether the window system gives the keyboard to the form's window now.
bool HoldsTheKeyboard(const forms::TForm* form);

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
