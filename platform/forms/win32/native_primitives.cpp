// The native primitives of one widget that the shared rules use, over its window.
#include "backend.h"
#include "native_window.h"

namespace forms::detail {

bool HoldsFocus(const NativeWidget* widget) {
  return widget != nullptr && GetFocus() == widget->Handle();
}

bool TakesInput(const NativeWidget* widget) {
  if (widget == nullptr) return false;
  // A disabled window keeps its children's own state: each one up to the form counts.
  HWND form = GetAncestor(widget->Handle(), GA_ROOT);
  for (HWND window = widget->Handle(); window != nullptr && window != form;
       window = GetParent(window)) {
    if (IsWindowEnabled(window) == FALSE) return false;
  }
  return true;
}

bool ShownIn(const NativeWidget* widget, const NativeWidget* container) {
  if (widget == nullptr) return false;
  // The shown flags up to the container, not IsWindowVisible, which asks the form as well.
  for (HWND window = widget->Handle(); window != nullptr && window != container->Handle();
       window = GetParent(window)) {
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) == 0) return false;
  }
  return true;
}

bool TakesTabFocus(const NativeWidget* widget) { return widget != nullptr; }

void FocusWidget(NativeWidget* widget) {
  if (widget != nullptr) ::SetFocus(widget->Handle());
}

}  // namespace forms::detail
