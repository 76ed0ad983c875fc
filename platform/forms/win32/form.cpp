#include "form.h"

#include <algorithm>
#include <utility>

#include "application.h"
#include "backend.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "message_loop.h"
#include "native_controls.h"
#include "wide_text.h"
#include "win32_application.h"
#include "window_classes.h"

namespace forms {
namespace {

// Posted by Show: the form asks for the activation after the showing, as the window system
// reports an activation after a window was shown.
constexpr UINT kActivateMessage = WM_APP + 1;

// A single fixed border: a caption, no sizing frame.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

detail::NativeWidget* CreateFormWidget(const TApplication* application) {
  detail::RegisterLayerClasses();
  // Forms after the main form belong to it: they stay above it and share its task bar button.
  const TForm* main = application != nullptr ? application->MainForm() : nullptr;
  HWND owner = main != nullptr ? main->Widget()->Handle() : nullptr;
  HWND window = CreateWindowExW(kFormExStyle, detail::kFormClass, L"", kFormStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  return detail::AdoptWindow(window);
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }
DWORD ExStyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)); }

}  // namespace

TForm::TForm(TApplication* owner)
    : TWinControl(owner, CreateFormWidget(owner)), application_(owner) {
  application_->RegisterForm(this);
  Widget()->onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    switch (message) {
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          RememberFocus();
        } else {
          HandleWindowActivated();
        }
        return 0;
      case kActivateMessage:
        if (IsWindowVisible(Widget()->Handle())) SetForegroundWindow(Widget()->Handle());
        return 0;
      case WM_CLOSE:
        HandleCloseRequest();
        return 0;
      case WM_ENTERSIZEMOVE:
      case WM_ENTERMENULOOP:
        detail::EnterForeignLoop();
        return std::nullopt;
      case WM_EXITSIZEMOVE:
      case WM_EXITMENULOOP:
        detail::LeaveForeignLoop();
        return std::nullopt;
      default:
        return std::nullopt;
    }
  };
  SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  SetColor(TColor::clBtnFace);
  SetFont(TFont{});
}

TForm::~TForm() { application_->UnregisterForm(this); }

void TForm::Show() {
  HWND window = Widget()->Handle();
  if (!IsWindowVisible(window)) HandleShown();
  // Shown without the activation, which comes from the loop after this: a modal showing
  // activates the form itself first, and the activation must not count twice.
  ShowWindow(window, SW_SHOWNA);
  PostMessageW(window, kActivateMessage, 0, 0);
}

void TForm::Hide() {
  ShowWindow(Widget()->Handle(), SW_HIDE);
  application_->FormHidden(this);
}

void TForm::BlockOtherForms() {
  // Only the top-level windows are disabled: their controls keep their looks, so the counters
  // behind a modal window stay readable.
  auto& blocked = Widget()->blockedWindows;
  blocked.clear();
  for (TForm* form : application_->Forms()) {
    if (form == this) continue;
    HWND window = form->Widget()->Handle();
    blocked.emplace_back(window, IsWindowEnabled(window) != FALSE);
    EnableWindow(window, FALSE);
  }
}

void TForm::UnblockOtherForms() {
  // Enabled before this window hides, so that the system activates the opener and not another
  // program.
  auto& blocked = Widget()->blockedWindows;
  for (const auto& [window, wasEnabled] : blocked) {
    if (IsWindow(window)) EnableWindow(window, wasEnabled ? TRUE : FALSE);
  }
  blocked.clear();
}

void TForm::RememberFocus() {
  HWND window = Widget()->Handle();
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window, focus)) Widget()->focusOnActivate = focus;
}

void TForm::RestoreFocus() {
  HWND window = Widget()->Handle();
  if (GetActiveWindow() != window) SetActiveWindow(window);
  HWND focus = Widget()->focusOnActivate;
  if (focus != nullptr && IsWindow(focus) && IsChild(window, focus)) ::SetFocus(focus);
}

void TForm::HandleShown() {
  ApplyTabOrder();
  if (Widget()->focusOnActivate == nullptr) {
    if (TControl* first = FirstTabStop()) first->SetFocus();
  }
  application_->RunHandler(OnShow, this);
}

void TForm::HandleWindowActivated() {
  HWND window = Widget()->Handle();
  if (!IsWindowVisible(window)) return;
  if (!IsWindowEnabled(window)) {
    // A form behind a modal window: the modal window keeps the activation.
    if (TForm* modal = application_->TopModalForm()) SetActiveWindow(modal->Widget()->Handle());
    return;
  }
  // The focus comes back to the control that had it, or goes to the first tab stop.
  HWND focus = Widget()->focusOnActivate;
  if (focus != nullptr && IsWindow(focus) && IsChild(window, focus)) {
    ::SetFocus(focus);
  } else if (TControl* first = FirstTabStop()) {
    first->SetFocus();
  } else {
    ::SetFocus(window);
  }
  application_->Activate(this);
}

namespace detail {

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
  window->backgroundBrush = BrushFor(colour);
  window->backgroundColour = ToColorRef(colour);
  InvalidateRect(window->Handle(), nullptr, TRUE);
}

bool WindowShown(const NativeWidget* window) { return IsWindowVisible(window->Handle()) != FALSE; }

}  // namespace detail
}  // namespace forms
