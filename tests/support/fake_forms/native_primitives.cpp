// The native primitives of one widget, over the fake's records.
#include "backend.h"
#include "fake_desktop.h"
#include "native_controls.h"

namespace forms::detail {
namespace {

// A widget that loses the focus by being disabled or hidden hands it on to the next tab stop.
void HandFocusOn(NativeWidget* widget) {
  NativeWidget* window = fakeforms::WindowOf(widget);
  // Acts when the focus is on the widget or anywhere inside it, since disabling or hiding a parent
  // takes its children along.
  if (window->focus == nullptr || !fakeforms::IsWithin(window->focus, widget)) return;
  NativeWidget* next = fakeforms::NextTabStop(window, window->focus, true);
  // The next stop may lie inside the same widget, as when a panel holds all the tab stops. The
  // window is then left without a focus widget.
  window->focus = next != nullptr && !fakeforms::IsWithin(next, widget) ? next : nullptr;
}

}  // namespace

void WakeEventLoop() { fakeforms::Wake(); }

void HandleWaitingMessages() { fakeforms::HandleWaitingMessages(); }

bool HoldsFocus(const NativeWidget* widget) {
  // True for the focus widget itself, not for a parent that contains it; FocusPlaceOf tells those
  // two apart.
  return widget != nullptr && fakeforms::WindowOf(widget)->focus == widget;
}

bool TakesInput(const NativeWidget* widget) {
  if (widget == nullptr) return false;
  // The walk goes up to and includes the window, so one disabled parent is enough to refuse input.
  for (const NativeWidget* walk = widget; walk != nullptr; walk = walk->parent) {
    if (!walk->enabled) return false;
  }
  return true;
}

bool ShownIn(const NativeWidget* widget, const NativeWidget* container) {
  if (widget == nullptr) return false;
  // Stops before the container, whose own flag is not read. With a null container the walk goes on
  // through the window.
  for (const NativeWidget* walk = widget; walk != nullptr && walk != container;
       walk = walk->parent) {
    if (!walk->shown) return false;
  }
  return true;
}

bool TakesTabFocus(const NativeWidget* widget) {
  return widget != nullptr && widget->focusPolicy == FocusPolicy::Tab;
}

void FocusWidget(NativeWidget* widget) {
  // A click policy is enough here, because the policy separates Tab from other ways of taking the
  // focus and this is a direct call.
  if (widget == nullptr || widget->focusPolicy == FocusPolicy::None || !TakesInput(widget)) return;
  fakeforms::GiveFocus(widget);
}

void DestroyWidget(NativeWidget* widget) { fakeforms::Destroy(widget); }

void SetGeometry(NativeWidget* widget, int left, int top, int width, int height) {
  widget->left = left;
  widget->top = top;
  // Compared before the new size is written over the old one.
  const bool resized = widget->width != width || widget->height != height;
  widget->width = width;
  widget->height = height;
  // Runs last, so the handler reads the new place and size. A move alone does not call it.
  if (resized && widget->onResized) widget->onResized();
}

bool ShownFlag(const NativeWidget* widget) { return widget->shown; }

void SetShown(NativeWidget* widget, bool shown) {
  widget->shown = shown;
  // Comes after the flag is written, so the search for the next tab stop runs on the new state.
  if (!shown) HandFocusOn(widget);
}

void SetOwnEnabled(NativeWidget* widget, bool enabled) {
  widget->enabled = enabled;
  if (!enabled) HandFocusOn(widget);
}

void SetTabStop(NativeWidget* widget, bool tabStop) {
  // Taking a widget out of the tab order leaves it focusable by a click or a call; the policy does
  // not become None.
  widget->focusPolicy = tabStop ? FocusPolicy::Tab : FocusPolicy::Click;
}

void SetHintText(NativeWidget* widget, std::string_view utf8Hint) {
  widget->hint = std::string(utf8Hint);
}

FocusPlace FocusPlaceOf(const NativeWidget* widget, const NativeWidget* window) {
  // A focus held in another window, or none at all, counts as elsewhere.
  if (fakeforms::WindowOf(widget) != window || window->focus == nullptr) {
    return FocusPlace::Elsewhere;
  }
  if (window->focus == widget) return FocusPlace::Self;
  return fakeforms::IsWithin(window->focus, widget) ? FocusPlace::Inside : FocusPlace::Elsewhere;
}

bool InputBlocked(const NativeWidget* widget) {
  // Blocking is per window, so the answer is the same for all widgets in it.
  return fakeforms::WindowOf(widget)->inputBlocks > 0;
}

}  // namespace forms::detail
