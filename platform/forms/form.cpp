// The platform-free part of forms: creation, closing and the modal showing.
#include "form.h"

#include "application.h"
#include "backend.h"
#include "native_controls.h"

namespace forms {

std::string TForm::Caption() const { return detail::NativeText(Widget()); }

void TForm::SetCaption(std::string_view caption) { detail::AssignNativeText(Widget(), caption); }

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
