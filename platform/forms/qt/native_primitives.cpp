// The native primitives of one widget that the shared rules use, over QWidget.
#include <QWidget>

#include "backend.h"

namespace forms::detail {

bool HoldsFocus(const NativeWidget* widget) {
  return widget != nullptr && widget->window()->focusWidget() == widget;
}

bool TakesInput(const NativeWidget* widget) { return widget != nullptr && widget->isEnabled(); }

void FocusWidget(NativeWidget* widget) {
  if (widget != nullptr) widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace forms::detail
