// Forms' windows over top-level Win32 windows: made, placed, shown, activated, blocked, and
// the focus each keeps while it is not active.
#include "native_forms.h"

#include <optional>
#include <utility>

#include "gdi_cache.h"
#include "layer_windows.h"
#include "message_loop.h"
#include "native_controls.h"
#include "native_window.h"
#include "system_state.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// Posted by ShowFormWindow: the window asks for the activation after the showing, as the
// window system reports an activation after a window was shown.
constexpr UINT kActivateMessage = WM_APP + 1;

// A single fixed border: a caption, no sizing frame.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }
DWORD ExStyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)); }

// The system gives an activated top-level window the focus itself and takes it from a
// disabled one: the control that had it is kept for the form's return.
void KeepFocus(NativeWidget* window) {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window->Handle(), focus) != FALSE) {
    window->focusOnActivate = focus;
  }
}

std::optional<LRESULT> HandleFormMessage(NativeWidget* window, const FormWindowEvents& events,
                                         UINT message, WPARAM wParam) {
  if (ChangesSystemState(message)) {
    RequestSystemStateRenewal(window->Handle());
    return std::nullopt;
  }
  if (IsRenewalMessage(message, wParam)) {
    RenewSystemState();
    return 0;
  }
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        KeepFocus(window);
      } else if (events.onActivated) {
        events.onActivated();
      }
      return 0;
    case kActivateMessage:
      if (IsWindowVisible(window->Handle())) SetForegroundWindow(window->Handle());
      return 0;
    case WM_CLOSE:
      if (events.onCloseRequest) events.onCloseRequest();
      return 0;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      EnterForeignLoop();
      return std::nullopt;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      LeaveForeignLoop();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

NativeWidget* CreateFormWindow(const NativeWidget* owner, FormWindowEvents events) {
  RegisterLayerClasses();
  // An owned window stays above its owner and shares its task bar button.
  HWND window =
      CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, owner != nullptr ? owner->Handle() : nullptr,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  NativeWidget* widget = AdoptWindow(window);
  widget->isForm = true;
  widget->onMessage = [widget, events = std::move(events)](UINT message, WPARAM wParam, LPARAM) {
    return HandleFormMessage(widget, events, message, wParam);
  };
  return widget;
}

void ShowFormWindow(NativeWidget* window) {
  // Shown without the activation, which comes from the loop after this: a modal showing
  // activates the form itself first, and the activation must not count twice. Its controls
  // are made first, each with all it was given so far.
  MakePendingWindows(window);
  ShowWindow(window->Handle(), SW_SHOWNA);
  PostMessageW(window->Handle(), kActivateMessage, 0, 0);
}

void HideFormWindow(NativeWidget* window) { ShowWindow(window->Handle(), SW_HIDE); }

void ActivateFormWindow(NativeWidget* window) {
  if (GetActiveWindow() != window->Handle()) SetActiveWindow(window->Handle());
}

// Only the top-level window is disabled: its controls keep their looks, so the counters
// behind a modal window stay readable.
void BlockInput(NativeWidget* window) {
  if (window->inputBlocks++ > 0) return;
  HWND handle = window->Handle();
  KeepFocus(window);
  window->enabledBeforeBlock = IsWindowEnabled(handle) != FALSE;
  EnableWindow(handle, FALSE);
}

void UnblockInput(NativeWidget* window) {
  if (window->inputBlocks == 0 || --window->inputBlocks > 0) return;
  EnableWindow(window->Handle(), window->enabledBeforeBlock ? TRUE : FALSE);
}

bool ReturnFocus(NativeWidget* window) {
  HWND focus = window->focusOnActivate;
  if (focus == nullptr || IsWindow(focus) == FALSE || IsChild(window->Handle(), focus) == FALSE) {
    return false;
  }
  ::SetFocus(focus);
  return true;
}

void SetClientAreaSize(NativeWidget* window, int width, int height) {
  HWND handle = window->Handle();
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, StyleOf(handle), FALSE, ExStyleOf(handle));
  SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveWindowTo(NativeWidget* window, int left, int top) {
  SetWindowPos(window->Handle(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetTitleButtons(NativeWidget* window, bool systemMenu, bool minimize, bool maximize) {
  DWORD style = kFormStyle;
  // The title bar's buttons all belong to the system menu.
  if (systemMenu) {
    style |= WS_SYSMENU;
    if (minimize) style |= WS_MINIMIZEBOX;
    if (maximize) style |= WS_MAXIMIZEBOX;
  }
  HWND handle = window->Handle();
  const DWORD kept = StyleOf(handle) & (WS_VISIBLE | WS_DISABLED);
  SetWindowLongPtrW(handle, GWL_STYLE, static_cast<LONG_PTR>(style | kept));
  SetWindowPos(handle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetWindowColour(NativeWidget* window, TColor colour) {
  TakeBackground(window, colour);
  InvalidateRect(window->Handle(), nullptr, TRUE);
}

bool WindowShown(const NativeWidget* window) { return IsWindowVisible(window->Handle()) != FALSE; }

}  // namespace forms::detail
