// The platform-free part of forms: creation, closing and the modal showing.
#include "form.h"

#include <algorithm>

#include "application.h"
#include "backend.h"
#include "native_controls.h"

namespace forms {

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

int TForm::ShowModal() {
  if (modal_ || Visible()) return mrNone;
  TForm* const opener = application_->ActiveForm();
  if (opener != nullptr) opener->RememberFocus();

  BlockOtherForms();
  modal_ = true;
  modalResult_ = mrNone;
  application_->EnterModal(this);
  Show();
  // Every modal showing activates the form once, whichever form was active before.
  application_->ReturnFocusTo(nullptr);
  application_->Activate(this);

  // The result is looked at between messages, so a Close from a handler that is still
  // running takes effect once that handler has returned.
  while (modalResult_ == mrNone && !application_->Terminated()) application_->HandleMessage();

  application_->LeaveModal(this);
  UnblockOtherForms();
  // The focus goes back to the opener without activating it anew: it is the active form
  // already when the window system activates it as this form hides.
  application_->ReturnFocusTo(opener);
  Hide();
  modal_ = false;
  if (opener != nullptr && opener->Visible()) opener->RestoreFocus();
  return modalResult_;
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
  modalResult_ = result;
  detail::WakeEventLoop();
}

void TForm::HandleCloseRequest() { Close(); }

void TForm::ApplyGeometry() {
  SetPosition(Left(), Top());
  SetClientSize(Width(), Height());
}

}  // namespace forms
