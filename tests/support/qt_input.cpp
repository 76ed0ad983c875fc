#include "qt_input.h"

#include <QTest>
#include <QWidget>

#include "control.h"
#include "std_controls.h"

namespace testsupport {

void ClickButton(forms::TButton* button) { ClickWidget(button->Widget()); }

void ClickWidget(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

QWidget* FocusWidgetOf(QWidget* widget) { return widget->window()->focusWidget(); }

void PressKey(forms::TControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = FocusWidgetOf(control->Widget());
  PressKey(target != nullptr ? target : control->Widget(), key, modifiers);
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget, key, modifiers);
}

void TypeText(forms::TControl* control, std::string_view utf8Text) {
  QWidget* target = FocusWidgetOf(control->Widget());
  QTest::keyClicks(target != nullptr ? target : control->Widget(),
                   QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

}  // namespace testsupport
