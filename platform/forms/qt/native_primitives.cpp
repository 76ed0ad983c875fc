// The native primitives of one widget that the shared rules use, over QWidget.
#include <QWidget>

#include "backend.h"
#include "native_controls.h"
#include "qt_bridge.h"

namespace forms::detail {

bool HoldsFocus(const NativeWidget* widget) {
  return widget != nullptr && widget->window()->focusWidget() == widget;
}

bool TakesInput(const NativeWidget* widget) { return widget != nullptr && widget->isEnabled(); }

bool ShownIn(const NativeWidget* widget, const NativeWidget* container) {
  return widget != nullptr && widget->isVisibleTo(container);
}

bool TakesTabFocus(const NativeWidget* widget) {
  // The items of a radio group that Tab does not land on take the focus by click only.
  return widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

void FocusWidget(NativeWidget* widget) {
  if (widget != nullptr) widget->setFocus(Qt::OtherFocusReason);
}

void DestroyWidget(NativeWidget* widget) { delete widget; }

void SetGeometry(NativeWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
}

bool ShownFlag(const NativeWidget* widget) { return !widget->isHidden(); }

void SetShown(NativeWidget* widget, bool shown) { widget->setVisible(shown); }

// Qt hands the focus of a widget disabled this way on by itself.
void SetOwnEnabled(NativeWidget* widget, bool enabled) { widget->setEnabled(enabled); }

void SetTabStop(NativeWidget* widget, bool tabStop) {
  widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetHintText(NativeWidget* widget, std::string_view utf8Hint) {
  widget->setToolTip(ToQString(utf8Hint));
}

FocusPlace FocusPlaceOf(const NativeWidget* widget, const NativeWidget* window) {
  if (widget->window() != window) return FocusPlace::Elsewhere;
  const QWidget* focus = window->focusWidget();
  if (focus == nullptr) return FocusPlace::Elsewhere;
  if (focus == widget) return FocusPlace::Self;
  return widget->isAncestorOf(focus) ? FocusPlace::Inside : FocusPlace::Elsewhere;
}

}  // namespace forms::detail
