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
  // A handler may have destroyed the opener meanwhile.
  TForm* const returnTo = application_->HasForm(opener) ? opener : nullptr;
  // The focus goes back to the opener without activating it anew: it is the active form
  // already when the window system activates it as this form hides.
  application_->ReturnFocusTo(returnTo);
  Hide();
  modal_ = false;
  if (returnTo != nullptr && returnTo->Visible()) returnTo->RestoreFocus();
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
  // Only the forms on the screen, as the system's own modal windows do: a hidden one blocked
  // now would take no input when it is later shown modally over this one.
  for (TForm* form : application_->Forms()) {
    if (form == this || !form->Visible()) continue;
    blockedForms_.push_back(form);
    detail::BlockInput(form->Widget());
  }
}

void TForm::UnblockOtherForms() {
  // Before this window hides, so that the window system activates the opener and not another
  // program; a form destroyed meanwhile has left the application's list.
  for (TForm* form : blockedForms_) {
    if (application_->HasForm(form)) detail::UnblockInput(form->Widget());
  }
  blockedForms_.clear();
}

void TForm::RestoreFocus() {
  detail::ActivateFormWindow(Widget());
  detail::ReturnFocus(Widget());
}

}  // namespace forms
