// The native primitives of one widget that the shared rules use, over QWidget.
#include <QWidget>

#include "backend.h"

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

}  // namespace forms::detail
