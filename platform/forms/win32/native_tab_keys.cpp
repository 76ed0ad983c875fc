// Tab and Shift+Tab in a form: the keyboard's handling asks the form's query for the window
// that takes the focus.
#include <utility>

#include "native_controls.h"
#include "native_window.h"

namespace forms::detail {

void SetNextTabStopQuery(NativeWidget* window, NextTabStopQuery query) {
  window->nextTabStop = [query = std::move(query)](HWND from, bool backward) -> HWND {
    // from may be a window inside a control (a combo box's edit field), or none.
    const auto holdsFrom = [from](const NativeWidget* widget) {
      return from != nullptr && widget != nullptr &&
             (widget->Handle() == from || IsChild(widget->Handle(), from) != FALSE);
    };
    const NativeWidget* next = query(holdsFrom, backward);
    return next != nullptr ? next->Handle() : nullptr;
  };
}

}  // namespace forms::detail
