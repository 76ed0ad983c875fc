// The platform-free part of forms: creation, the window's place and looks, showing and the
// activation with its focus.
#include "form.h"

#include <algorithm>

#include "application.h"
#include "backend.h"
#include "native_controls.h"
#include "native_forms.h"

namespace forms {
namespace {

// Forms after the main form belong to it, where the platform's windows have owners.
const detail::NativeWidget* OwnerWindowFor(const TApplication* application) {
  const TForm* main = application != nullptr ? application->MainForm() : nullptr;
  return main != nullptr ? main->Widget() : nullptr;
}

}  // namespace

TForm::TForm(TApplication* owner)
    : TWinControl(
          owner, detail::CreateFormWindow(
                     OwnerWindowFor(owner),
                     detail::FormWindowEvents{.onActivated = [this] { HandleWindowActivated(); },
                                              .onCloseRequest = [this] { HandleCloseRequest(); }})),
      application_(owner) {
  application_->RegisterForm(this);
  SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  SetColor(TColor::clBtnFace);
  SetFont(TFont{});
}

TForm::~TForm() { application_->UnregisterForm(this); }

std::string TForm::Caption() const { return detail::NativeText(Widget()); }

void TForm::SetCaption(std::string_view caption) { detail::AssignNativeText(Widget(), caption); }

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  detail::SetClientAreaSize(Widget(), application_->Scale(width), application_->Scale(height));
}

void TForm::SetPosition(int left, int top) {
  positionLeft_ = left;
  positionTop_ = top;
  positionSet_ = true;
  detail::MoveWindowTo(Widget(), application_->Scale(left), application_->Scale(top));
}

void TForm::SetBorderIcons(std::initializer_list<TBorderIcon> icons) {
  const auto has = [&icons](TBorderIcon icon) {
    return std::find(icons.begin(), icons.end(), icon) != icons.end();
  };
  detail::SetTitleButtons(Widget(), has(TBorderIcon::biSystemMenu), has(TBorderIcon::biMinimize),
                          has(TBorderIcon::biMaximize));
  // A new frame may take room from the client area: it keeps its designed size.
  if (clientWidth_ > 0 || clientHeight_ > 0) SetClientSize(clientWidth_, clientHeight_);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  detail::SetWindowColour(Widget(), color);
}

bool TForm::Visible() const { return detail::WindowShown(Widget()); }

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Show() {
  if (!Visible()) HandleShown();
  // After OnShow, so that texts it gives are laid out with the rest, once.
  if (!shownOnce_) {
    shownOnce_ = true;
    LayOutDeferred();
  }
  detail::ShowFormWindow(Widget());
}

void TForm::Hide() {
  detail::HideFormWindow(Widget());
  application_->FormHidden(this);
}

void TForm::HandleShown() {
  ApplyTabOrder();
  // A form shown for the first time, or whose focused control went, starts at its first stop.
  if (detail::FocusPlaceOf(Widget(), Widget()) == detail::FocusPlace::Elsewhere) {
    if (TControl* first = FirstTabStop()) first->SetFocus();
  }
  application_->RunHandler(OnShow, this);
}

void TForm::HandleWindowActivated() {
  if (!Visible()) return;
  if (detail::InputBlocked(Widget())) {
    // A form behind a modal window: the modal window keeps the activation.
    if (TForm* modal = application_->TopModalForm()) detail::ActivateFormWindow(modal->Widget());
    return;
  }
  // The focus comes back to the control that had it, or goes to the first tab stop, or, with
  // none, to the window itself, so that the keys reach this form.
  if (!detail::ReturnFocus(Widget())) {
    if (TControl* first = FirstTabStop()) {
      first->SetFocus();
    } else {
      detail::FocusWidget(Widget());
    }
  }
  application_->Activate(this);
}

void TForm::HandleCloseRequest() { Close(); }

void TForm::ApplyGeometry() {
  SetPosition(Left(), Top());
  SetClientSize(Width(), Height());
}

}  // namespace forms
