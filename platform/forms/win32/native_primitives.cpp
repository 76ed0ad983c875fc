// The native primitives of one widget that the shared rules use, over its window.
#include "backend.h"
#include "layer_windows.h"
#include "native_controls.h"
#include "native_window.h"
#include "wide_text.h"

namespace forms::detail {

// A control whose window is not made yet has never been given the focus (FocusWidget makes
// it), nor has anything inside it.
bool HoldsFocus(const NativeWidget* widget) {
  return widget != nullptr && widget->Pending() == nullptr && GetFocus() == widget->Handle();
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
  if (widget != nullptr) FocusWindow(widget->Handle());
}

void DestroyWidget(NativeWidget* widget) { delete widget; }

void SetGeometry(NativeWidget* widget, int left, int top, int width, int height) {
  PlaceWindow(widget, RECT{left, top, left + width, top + height});
}

bool ShownFlag(const NativeWidget* widget) {
  if (const WindowRecipe* recipe = widget->Pending()) return (recipe->style & WS_VISIBLE) != 0;
  return (GetWindowLongPtrW(widget->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void SetShown(NativeWidget* widget, bool shown) {
  if (WindowRecipe* recipe = widget->Pending()) {
    recipe->style = shown ? (recipe->style | WS_VISIBLE) : (recipe->style & ~WS_VISIBLE);
    return;
  }
  ShowWindow(widget->Handle(), shown ? SW_SHOWNA : SW_HIDE);
}

void SetOwnEnabled(NativeWidget* widget, bool enabled) {
  widget->ownEnabled = enabled;
  // The window is made disabled or not by the flags as they are then.
  if (widget->Pending() != nullptr) return;
  HWND window = widget->Handle();
  HWND focus = GetFocus();
  const bool hadFocus = focus != nullptr && (focus == window || IsChild(window, focus));
  RefreshEnabled(window);
  // The window system would leave the form without a focused control.
  if (hadFocus && !enabled) FocusNextTabStop(window);
}

void SetTabStop(NativeWidget* widget, bool tabStop) {
  if (WindowRecipe* recipe = widget->Pending()) {
    recipe->style = tabStop ? (recipe->style | WS_TABSTOP) : (recipe->style & ~WS_TABSTOP);
    return;
  }
  HWND window = widget->Handle();
  const LONG_PTR old = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR style = tabStop ? (old | WS_TABSTOP) : (old & ~static_cast<LONG_PTR>(WS_TABSTOP));
  // Every new control is given its tab stop; most have it from their class style already.
  if (style != old) SetWindowLongPtrW(window, GWL_STYLE, style);
}

void SetHintText(NativeWidget* widget, std::string_view utf8Hint) {
  // A window not made yet has no tooltip to take away; a hint makes the window.
  if (utf8Hint.empty() && widget->Pending() != nullptr) return;
  SetToolTip(widget->Handle(), Widen(utf8Hint));
}

FocusPlace FocusPlaceOf(const NativeWidget* widget, const NativeWidget* window) {
  if (widget->Pending() != nullptr) return FocusPlace::Elsewhere;
  HWND own = widget->Handle();
  HWND form = window->Handle();
  if (FormOf(own) != form) return FocusPlace::Elsewhere;
  HWND focus = FocusOfForm(form);
  if (focus == nullptr) return FocusPlace::Elsewhere;
  if (focus == own) return FocusPlace::Self;
  return IsChild(own, focus) != FALSE ? FocusPlace::Inside : FocusPlace::Elsewhere;
}

}  // namespace forms::detail
