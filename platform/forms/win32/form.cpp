#include "form.h"

#include <algorithm>
#include <utility>

#include "application.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "message_loop.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms {
namespace {

// A single fixed border: a caption, no sizing frame.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

QWidget* CreateFormWidget(const TApplication* application) {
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
  application_->forms_.push_back(this);
  QWidget* widget = Widget();
  widget->onMessage = [this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    switch (message) {
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus != nullptr && IsChild(Widget()->Handle(), focus)) {
            Widget()->focusOnActivate = focus;
          }
        } else {
          HandleWindowActivated();
        }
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

TForm::~TForm() {
  std::erase(application_->forms_, this);
  std::erase(application_->modal_forms_, this);
  if (application_->active_form_ == this) application_->active_form_ = nullptr;
  if (application_->main_form_ == this) application_->main_form_ = nullptr;
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

std::string TForm::Caption() const {
  return detail::Narrow(detail::WindowText(Widget()->Handle()));
}

void TForm::SetCaption(std::string_view caption) {
  SetWindowTextW(Widget()->Handle(), detail::Widen(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  HWND window = Widget()->Handle();
  RECT frame{0, 0, application_->Scale(width), application_->Scale(height)};
  AdjustWindowRectEx(&frame, StyleOf(window), FALSE, ExStyleOf(window));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetPosition(int left, int top) {
  position_left_ = left;
  position_top_ = top;
  position_set_ = true;
  SetWindowPos(Widget()->Handle(), nullptr, application_->Scale(left), application_->Scale(top), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyGeometry() {
  SetPosition(Left(), Top());
  SetClientSize(Width(), Height());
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
  if (client_width_ > 0 || client_height_ > 0) SetClientSize(client_width_, client_height_);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  Widget()->backgroundBrush = detail::BrushFor(color);
  Widget()->backgroundColour = detail::ToColorRef(color);
  InvalidateRect(Widget()->Handle(), nullptr, TRUE);
}

bool TForm::Visible() const { return IsWindowVisible(Widget()->Handle()) != FALSE; }

void TForm::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Show() {
  HWND window = Widget()->Handle();
  if (!IsWindowVisible(window)) HandleShown();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

void TForm::Hide() {
  ShowWindow(Widget()->Handle(), SW_HIDE);
  if (application_->active_form_ == this) application_->active_form_ = nullptr;
}

int TForm::ShowModal() {
  if (modal_ || Visible()) return mrNone;
  TForm* const opener = application_->active_form_;

  // The other forms take no input; their controls keep their looks, as only the top-level
  // windows are disabled. Their state is restored after.
  std::vector<std::pair<HWND, bool>> others;
  for (TForm* form : application_->forms_) {
    if (form == this) continue;
    HWND window = form->Widget()->Handle();
    others.emplace_back(window, IsWindowEnabled(window) != FALSE);
    EnableWindow(window, FALSE);
  }

  modal_ = true;
  modal_result_ = mrNone;
  application_->modal_forms_.push_back(this);
  // Every modal showing activates the form once, whichever form was active before: the
  // window system's activation does it, or, where the system does not activate it, this.
  application_->active_form_ = nullptr;
  Show();
  application_->Activate(this);

  // The result is looked at between messages, so a Close from a handler that is still
  // running takes effect once that handler has returned.
  while (modal_result_ == mrNone && !application_->Terminated()) application_->HandleMessage();

  std::erase(application_->modal_forms_, this);
  // The others are enabled before this window hides, so that the system activates the opener
  // and not another program; the opener is active again without a new activation.
  for (const auto& [window, was_enabled] : others) {
    if (IsWindow(window)) EnableWindow(window, was_enabled ? TRUE : FALSE);
  }
  modal_ = false;
  application_->active_form_ = opener;
  ShowWindow(Widget()->Handle(), SW_HIDE);
  if (opener != nullptr && opener->Visible()) SetActiveWindow(opener->Widget()->Handle());
  return modal_result_;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
  } else if (application_->MainForm() == this) {
    application_->Terminate();
  } else {
    Hide();
  }
}

void TForm::SetModalResult(int result) {
  modal_result_ = result;
  detail::WakeMessageLoop();
}

void TForm::HandleShown() {
  ApplyTabOrder();
  if (Widget()->focusOnActivate == nullptr) {
    if (TControl* first = FirstTabStop()) first->SetFocus();
  }
  application_->RunHandler(OnShow, this);
}

void TForm::HandleCloseRequest() { Close(); }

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
