#include "layer_windows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend.h"
#include "gdi_cache.h"
#include "geometry.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// Reads the stored flags and not the windows' state, and stops below the form, so a disabled form
// does not count here.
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

NativeWidget* NewWidget(WindowRecipe recipe, NativeWidget* parent) {
  auto* widget = new NativeWidget(std::move(recipe), parent);
  // A control made in a form on the screen is seen at once, as the calls on it come.
  if (InShownForm(widget)) widget->Handle();
  return widget;
}

bool InShownForm(const NativeWidget* widget) {
  const NativeWidget* top = widget->Top();
  return top->isForm && IsWindowVisible(top->Handle()) != FALSE;
}

NativeWidget* NewControl(NativeWidget* parent, const wchar_t* className, DWORD style,
                         DWORD exStyle) {
  NativeWidget* widget = NewWidget(RecipeOf(className, style, exStyle), parent);
  TakeParentBackground(widget, parent);
  return widget;
}

std::wstring WindowText(HWND window) {
  // One extra place holds the terminator. The reported length may exceed the real one, so the text
  // is then cut to the count copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

std::wstring TextOf(const NativeWidget* widget) {
  if (const WindowRecipe* recipe = widget->Pending()) return recipe->text;
  return WindowText(widget->Handle());
}

std::wstring ShownText(const NativeWidget* widget) {
  return widget->heldText ? *widget->heldText : TextOf(widget);
}

bool AssignHeldText(NativeWidget* widget, std::wstring text) {
  if (widget->heldText == text) return false;
  if (WindowRecipe* recipe = widget->Pending()) {
    recipe->text = text;
  } else {
    SetWindowTextW(widget->Handle(), text.c_str());
  }
  widget->heldText = std::move(text);
  return true;
}

void PlaceWindow(NativeWidget* widget, const RECT& bounds) {
  const RECT& last = widget->placed.value_or(RECT{-1, -1, -1, -1});
  if (widget->placed && EqualRect(&last, &bounds)) return;
  widget->placed = bounds;
  WindowRecipe* recipe = widget->Pending();
  if (recipe == nullptr) {
    MoveWindow(widget->Handle(), bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
    return;
  }
  const bool resized = recipe->bounds.right - recipe->bounds.left != bounds.right - bounds.left ||
                       recipe->bounds.bottom - recipe->bounds.top != bounds.bottom - bounds.top;
  recipe->bounds = bounds;
  // The layer's answer to a new size (a group box fitted to its frame, radio buttons laid out
  // anew) runs as a made window's WM_SIZE would run it.
  if (resized && widget->onMessage) {
    widget->onMessage(WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(bounds.right - bounds.left, bounds.bottom - bounds.top));
  }
}

RECT ClientArea(const NativeWidget* widget) {
  RECT client{};
  const WindowRecipe* recipe = widget->Pending();
  if (recipe == nullptr) {
    GetClientRect(widget->Handle(), &client);
    return client;
  }
  // The window's frame, as the window will have it, taken from its bounds.
  RECT frame{};
  AdjustWindowRectEx(&frame, recipe->style | WS_CHILD, FALSE, recipe->exStyle);
  client.right =
      std::max(0L, recipe->bounds.right - recipe->bounds.left - (frame.right - frame.left));
  client.bottom =
      std::max(0L, recipe->bounds.bottom - recipe->bounds.top - (frame.bottom - frame.top));
  return client;
}

void Invalidate(NativeWidget* widget, bool erase) {
  if (widget->Pending() != nullptr) return;
  InvalidateRect(widget->Handle(), nullptr, erase ? TRUE : FALSE);
}

void GiveFont(NativeWidget* widget, HFONT font, bool redraw) {
  widget->font = font;
  if (widget->Pending() != nullptr) return;  // given when the window is made
  SendMessageW(widget->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

void TakeParentBackground(NativeWidget* widget, const NativeWidget* parent) {
  TakeBackground(widget, parent != nullptr && parent->backgroundBrush != nullptr
                             ? parent->background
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
  // A window without a layer object counts as enabled by itself, but its parents' flags still
  // apply.
  EnableWindow(window, own && ParentsEnabled(window) ? TRUE : FALSE);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // The loop sees direct children only; the recursion reaches the deeper ones.
    RefreshEnabled(child);
  }
}

void SetToolTip(HWND window, std::wstring_view text) {
  NativeWidget* form = NativeWidget::FromHandle(FormOf(window));
  if (form == nullptr) return;
  if (form->tooltip == nullptr) {
    if (text.empty()) return;
    // The form is the owner of this popup, so the system destroys the tooltip together with the
    // form.
    form->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form->Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // The view need not end in a null character and lpszText wants a writable pointer, hence a copy
  // that lives through both messages.
  std::wstring copy(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = copy.data();
  // A tool is known by hwnd and uId. Removing it first lets a new text replace the old one, and an
  // empty text ends here.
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
  // Noted even when the form is active, so the focus can return here after the user has been in
  // another window.
  if (NativeWidget* widget = NativeWidget::FromHandle(form)) widget->focusOnActivate = window;
  // SetFocus would activate the form, so it waits while another window is active.
  if (GetActiveWindow() == form) SetFocus(window);
}

}  // namespace forms::detail
