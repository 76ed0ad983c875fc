#include "layer_windows.h"

#include <cmath>

#include "backend.h"
#include "gdi_cache.h"
#include "geometry.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

bool ParentsEnabled(HWND window) {
  for (HWND parent = GetParent(window); parent != nullptr && parent != FormOf(window);
       parent = GetParent(parent)) {
    const NativeWidget* widget = NativeWidget::FromHandle(parent);
    if (widget != nullptr && !widget->ownEnabled) return false;
  }
  return true;
}

}  // namespace

NativeWidget* AdoptWindow(HWND window) { return new NativeWidget(window); }

NativeWidget* NewControl(const NativeWidget* parent, const wchar_t* className, DWORD style,
                         DWORD exStyle) {
  HWND parentWindow = parent != nullptr ? parent->Handle() : nullptr;
  NativeWidget* widget = AdoptWindow(CreateChild(className, style, exStyle, parentWindow));
  TakeParentBackground(widget, parentWindow);
  return widget;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

std::wstring ShownText(const NativeWidget* widget) {
  return widget->heldText ? *widget->heldText : WindowText(widget->Handle());
}

bool AssignHeldText(NativeWidget* widget, std::wstring text) {
  if (widget->heldText == text) return false;
  SetWindowTextW(widget->Handle(), text.c_str());
  widget->heldText = std::move(text);
  return true;
}

void PlaceWindow(NativeWidget* widget, const RECT& bounds) {
  const RECT& last = widget->placed.value_or(RECT{-1, -1, -1, -1});
  if (widget->placed && EqualRect(&last, &bounds)) return;
  widget->placed = bounds;
  MoveWindow(widget->Handle(), bounds.left, bounds.top, bounds.right - bounds.left,
             bounds.bottom - bounds.top, TRUE);
}

void TakeParentBackground(NativeWidget* widget, HWND parent) {
  const NativeWidget* owner = NativeWidget::FromHandle(parent);
  TakeBackground(widget, owner != nullptr && owner->backgroundBrush != nullptr ? owner->background
                                                                               : TColor::clBtnFace);
}

void TakeBackground(NativeWidget* widget, TColor colour) {
  // The colour is kept as designed, so that a system colour can be taken anew after a change.
  widget->background = colour;
  widget->backgroundColour = ToColorRef(colour);
  widget->backgroundBrush = BrushFor(colour);
}

int ScaleToScreen(int designPixels) { return ScalePixels(designPixels, CurrentScaleFactor()); }

int CurrentDpi() { return static_cast<int>(std::lround(CurrentScaleFactor() * kDesignDpi)); }

HWND FormOf(HWND window) { return GetAncestor(window, GA_ROOT); }

void RefreshEnabled(HWND window) {
  const NativeWidget* widget = NativeWidget::FromHandle(window);
  const bool own = widget == nullptr || widget->ownEnabled;
  EnableWindow(window, own && ParentsEnabled(window) ? TRUE : FALSE);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RefreshEnabled(child);
  }
}

void SetToolTip(HWND window, std::wstring_view text) {
  NativeWidget* form = NativeWidget::FromHandle(FormOf(window));
  if (form == nullptr) return;
  if (form->tooltip == nullptr) {
    if (text.empty()) return;
    form->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form->Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  std::wstring copy(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = copy.data();
  SendMessageW(form->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!copy.empty()) SendMessageW(form->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FocusNextTabStop(HWND window) {
  const NativeWidget* form = NativeWidget::FromHandle(FormOf(window));
  if (form == nullptr || !form->nextTabStop) return;
  if (HWND next = form->nextTabStop(window, false)) FocusWindow(next);
}

HWND FocusOfForm(HWND form) {
  if (GetActiveWindow() == form) return GetFocus();
  const NativeWidget* widget = NativeWidget::FromHandle(form);
  return widget != nullptr ? widget->focusOnActivate : nullptr;
}

void FocusWindow(HWND window) {
  HWND form = FormOf(window);
  if (NativeWidget* widget = NativeWidget::FromHandle(form)) widget->focusOnActivate = window;
  if (GetActiveWindow() == form) SetFocus(window);
}

}  // namespace forms::detail
