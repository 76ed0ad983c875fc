// The window-test driver over the fake backend: the fake clock's loop, the fake keyboard, and
// the records under the controls.
#include "backend.h"
#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"

namespace formsdriver {
namespace {

// Carries out the window-test driver's calls on the fake backend. Keys and text go to the window
// above the given control, and from there to that window's focus widget, so the control only
// chooses the window and need not receive the input itself. What a control shows is read from the
// fields of its fake widget, and waiting runs on the fake clock.
fakeforms::Key FakeKey(Key key) {
  switch (key) {
    case Key::Tab:
      return fakeforms::Key::Tab;
    case Key::ShiftTab:
      return fakeforms::Key::ShiftTab;
    case Key::Enter:
    // The fake keyboard has a single Enter, so both keys act alike here.
    case Key::KeypadEnter:
      return fakeforms::Key::Enter;
    case Key::Escape:
      return fakeforms::Key::Escape;
    case Key::Space:
      return fakeforms::Key::Space;
    case Key::Backspace:
      return fakeforms::Key::Backspace;
    case Key::Delete:
      return fakeforms::Key::Delete;
    case Key::Home:
      return fakeforms::Key::Home;
    case Key::End:
      return fakeforms::Key::End;
    case Key::Left:
      return fakeforms::Key::Left;
    case Key::Right:
      return fakeforms::Key::Right;
    case Key::Up:
      return fakeforms::Key::Up;
    case Key::Down:
      return fakeforms::Key::Down;
  }
  // Returned only for a value that no case above names.
  return fakeforms::Key::Space;
}

fakeforms::NativeWidget* WindowOf(const forms::TControl* control) {
  return fakeforms::WindowOf(control->Widget());
}

}  // namespace

void PumpFor(std::chrono::milliseconds duration) { fakeforms::PumpFor(duration); }

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  return fakeforms::WaitUntil(predicate, timeout);
}

void PressKey(forms::TControl* control, Key key) {
  fakeforms::Press(WindowOf(control), FakeKey(key));
}

void TypeText(forms::TControl* control, std::string_view utf8Text) {
  fakeforms::Type(WindowOf(control), utf8Text);
}

void SelectAllText(forms::TControl* control) { fakeforms::SelectAll(WindowOf(control)); }

void QueueKeyPress(forms::TControl* control, Key key) {
  fakeforms::NativeWidget* window = WindowOf(control);
  // The window is settled now, but its focus widget is looked up when the message runs, so focus
  // changes made in between count. Destroying the window drops the key press.
  fakeforms::Queue(window, [window, key] { fakeforms::Press(window, FakeKey(key)); });
}

bool ItemShownChecked(const forms::TRadioGroup* group, int index) {
  return group->ItemWidget(index)->checked;
}

int FocusedItem(const forms::TRadioGroup* group) {
  for (int i = 0; i < static_cast<int>(group->Items().size()); ++i) {
    if (forms::detail::HoldsFocus(group->ItemWidget(i))) return i;
  }
  return -1;
}

void SetItemTakesInput(const forms::TRadioGroup* group, int index, bool takesInput) {
  // Written straight to the item's widget, without going through the group's own methods.
  group->ItemWidget(index)->enabled = takesInput;
}

int ShownSelection(const forms::TComboBox* box) { return box->Widget()->selection; }

int DrawnTextWidth(const forms::TLabel* label) {
  const fakeforms::NativeWidget* shown = label->Widget();
  // Measured with the face and stretch that the widget has now, so a condensed caption gives its
  // condensed width.
  return fakeforms::TextWidth(shown->text, fakeforms::FaceOf(shown), shown->stretch);
}

int ShownWidth(const forms::TControl* control) { return control->Widget()->width; }

bool HoldsTheKeyboard(const forms::TForm* form) {
  return fakeforms::ActiveWindow() == form->Widget();
}

bool MessageBoxOwnedBy(const forms::TForm* form) {
  const auto& box = fakeforms::ShownMessageBox();
  // The box is tested first, since without one there is no owner to read.
  return box && box->owner == form->Widget();
}

bool PressOkInMessageBox() { return fakeforms::PressOk(); }

// Holds the widget's raw pointer, which Paints reads on every call, so the control's widget must
// outlive the watch.
struct PaintWatch::Native {
  const fakeforms::NativeWidget* widget;
  int paintsBefore;
};

PaintWatch::PaintWatch(const forms::TControl* control)
    : native_(std::make_unique<Native>(Native{control->Widget(), control->Widget()->paints})) {}

PaintWatch::~PaintWatch() = default;

// The widget's count keeps running, so the watch subtracts its starting value: 7 at the start and
// 9 now give 2.
int PaintWatch::Paints() const { return native_->widget->paints - native_->paintsBefore; }

}  // namespace formsdriver
