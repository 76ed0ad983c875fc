/*
 * Picks out the key presses that move the focus or click a button and acts on them. The focused
 * window decides the path: Tab asks the form's nextTabStop, an arrow key asks the onArrowKey of a
 * radio button's parent, and Enter becomes a click. A true result means the key is used up, a
 * false one leaves the message to its ordinary handling.
 */
#include "keyboard.h"

#include <algorithm>
#include <vector>

#include "layer_windows.h"
#include "native_window.h"

namespace forms::detail {
namespace {

// The high bit means held down; the low bit is only the toggle state and is masked out.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsButtonOfStyle(HWND window, LONG_PTR style) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  // The type bits mean something else in other window classes, so the class is compared before the
  // style.
  if (lstrcmpiW(name, WC_BUTTONW) != 0) return false;
  return (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == style;
}

bool IsPushButton(HWND window) {
  return IsButtonOfStyle(window, BS_PUSHBUTTON) || IsButtonOfStyle(window, BS_DEFPUSHBUTTON);
}

bool IsRadioButton(HWND window) { return IsButtonOfStyle(window, BS_AUTORADIOBUTTON); }

void FocusByKeyboard(HWND window) {
  SetFocus(window);
  const NativeWidget* widget = NativeWidget::FromHandle(window);
  if (widget == nullptr) return;
  switch (widget->tabEntry) {
    case NativeWidget::TabEntry::SelectAll:
      // 0 and -1 select the whole text; 0 and 0 below leave an empty selection at the start.
      SendMessageW(window, EM_SETSEL, 0, -1);
      break;
    case NativeWidget::TabEntry::CursorToStart:
      SendMessageW(window, EM_SETSEL, 0, 0);
      break;
    case NativeWidget::TabEntry::Keep:
      break;
  }
}

bool MoveAmongTabStops(HWND focus, bool backward) {
  const NativeWidget* form = NativeWidget::FromHandle(FormOf(focus));
  if (form == nullptr || !form->nextTabStop) return false;
  // Keys that reach the form itself come from no control: Tab starts at the first stop.
  HWND from = focus == form->Handle() ? nullptr : focus;
  if (HWND next = form->nextTabStop(from, backward)) FocusByKeyboard(next);
  // Tab counts as handled even when no stop was found, so it does not reach the control as a
  // character.
  return true;
}

// The group is the button's parent, and decides where an arrow key goes.
bool MoveInRadioGroup(HWND focus, bool forward) {
  const NativeWidget* group = NativeWidget::FromHandle(GetParent(focus));
  if (group == nullptr || !group->onArrowKey) return false;
  group->onArrowKey(forward);
  return true;
}

}  // namespace

bool HandleNavigationKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.hwnd == nullptr) return false;
  if (NativeWidget::FromHandle(FormOf(message.hwnd)) == nullptr) return false;
  // Combinations with Ctrl or Alt, such as Ctrl+Tab, pass through untouched.
  if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  switch (message.wParam) {
    case VK_TAB:
      return MoveAmongTabStops(message.hwnd, KeyDown(VK_SHIFT));
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // In other controls, such as an edit box, the arrow keys keep their own meaning.
      if (!IsRadioButton(message.hwnd)) return false;
      return MoveInRadioGroup(message.hwnd,
                              message.wParam == VK_RIGHT || message.wParam == VK_DOWN);
    case VK_RETURN:
      if (!IsPushButton(message.hwnd)) return false;
      // SendMessageW returns after the click has been handled, so its effects are already in place
      // when this function reports true.
      SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace forms::detail
