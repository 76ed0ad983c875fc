// The platform-free part of the modal showing: the other forms blocked, the nested loop and
// its end, the activation handed back to the opener.
#include <algorithm>

#include "application.h"
#include "backend.h"
#include "form.h"
#include "native_forms.h"

namespace forms {

int TForm::ShowModal() {
  if (modal_ || Visible()) return mrNone;
  TForm* const opener = application_->ActiveForm();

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

void TForm::BlockOtherForms() {
  blockedForms_.clear();
  for (TForm* form : application_->Forms()) {
    if (form == this) continue;
    blockedForms_.push_back(form);
    detail::BlockInput(form->Widget());
  }
}

void TForm::UnblockOtherForms() {
  // Before this window hides, so that the window system activates the opener and not another
  // program; a form destroyed meanwhile has left the application's list.
  const std::vector<TForm*>& forms = application_->Forms();
  for (TForm* form : blockedForms_) {
    if (std::find(forms.begin(), forms.end(), form) != forms.end()) {
      detail::UnblockInput(form->Widget());
    }
  }
  blockedForms_.clear();
}

void TForm::RestoreFocus() {
  detail::ActivateFormWindow(Widget());
  detail::ReturnFocus(Widget());
}

}  // namespace forms
