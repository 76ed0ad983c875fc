// Synthetic mouse and keyboard input for window tests.
#pragma once

#include <Qt>
#include <string_view>

class QWidget;

namespace forms {
class TButton;
class TControl;
}  // namespace forms

namespace testsupport {

// A left click in the middle of the button's widget.
void ClickButton(forms::TButton* button);
void ClickWidget(QWidget* widget);

// One key press and release sent to the widget that has the focus in the control's window.
void PressKey(forms::TControl* control, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text, one key at a time, into the widget that has the focus in the control's window.
void TypeText(forms::TControl* control, std::string_view utf8Text);

// The widget that has the focus in the window of the given widget (or nullptr).
QWidget* FocusWidgetOf(QWidget* widget);

}  // namespace testsupport
