#include "form.h"

#include <algorithm>
#include <utility>

#include "application.h"
#include "backend.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "message_loop.h"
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

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  HWND window = Widget()->Handle();
  RECT frame{0, 0, application_->Scale(width), application_->Scale(height)};
  AdjustWindowRectEx(&frame, StyleOf(window), FALSE, ExStyleOf(window));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetPosition(int left, int top) {
  positionLeft_ = left;
  positionTop_ = top;
  positionSet_ = true;
  SetWindowPos(Widget()->Handle(), nullptr, application_->Scale(left), application_->Scale(top), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBorderIcons(std::initializer_list<TBorderIcon> icons) {
  const auto has = [&icons](TBorderIcon icon) {
    return std::find(icons.begin(), icons.end(), icon) != icons.end();
  };
  DWORD style = kFormStyle;
  // The title bar's buttons all belong to the system menu.
  if (has(TBorderIcon::biSystemMenu)) {
    style |= WS_SYSMENU;
    if (has(TBorderIcon::biMinimize)) style |= WS_MINIMIZEBOX;
    if (has(TBorderIcon::biMaximize)) style |= WS_MAXIMIZEBOX;
  }
  HWND window = Widget()->Handle();
  const DWORD kept = StyleOf(window) & (WS_VISIBLE | WS_DISABLED);
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style | kept));
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The frame changed: the client area keeps its designed size.
  if (clientWidth_ > 0 || clientHeight_ > 0) SetClientSize(clientWidth_, clientHeight_);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  Widget()->backgroundBrush = detail::BrushFor(color);
  Widget()->backgroundColour = detail::ToColorRef(color);
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

bool TForm::Visible() const { return IsWindowVisible(Widget()->Handle()) != FALSE; }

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

}  // namespace forms
