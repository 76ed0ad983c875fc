// The keyboard's tab chain over the form's windows.
#include "control.h"

#include "native_window.h"

namespace forms {

void TWinControl::ApplyTabOrder() {
  // The keyboard asks the form each time: which controls can take the focus, and which button
  // of a radio group is the group's, changes while the form is shown.
  Widget()->nextTabStop = [this](HWND from, bool backward) -> HWND {
    std::vector<TControl*> controls;
    CollectTabChain(controls);
    std::vector<HWND> targets;
    for (const TControl* control : controls) {
      const detail::NativeWidget* target = control->FocusTarget();
      if (control->TabStop() && target != nullptr) targets.push_back(target->Handle());
    }
    const auto count = static_cast<std::ptrdiff_t>(targets.size());
    std::ptrdiff_t at = backward ? 0 : -1;  // before the first (after the last) without from
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      HWND target = targets[static_cast<std::size_t>(i)];
      if (from != nullptr && (target == from || IsChild(target, from))) at = i;
    }
    // One round at most: the first one after from that can take the focus.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
      const std::ptrdiff_t next = ((at + (backward ? -step : step)) % count + count) % count;
      HWND target = targets[static_cast<std::size_t>(next)];
      if (IsWindowEnabled(target) && IsWindowVisible(target)) return target;
    }
    return nullptr;
  };
}

}  // namespace forms
