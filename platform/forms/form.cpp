#include "form.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "application.h"
#include "form_window.h"
#include "qt_bridge.h"

namespace forms {

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) form_->HandleWindowActivated();
  return QWidget::event(event);
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) form_->HandleShown();
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: a modal form ends its loop, the main form ends the application.
  event->ignore();
  form_->HandleCloseRequest();
}

TForm::TForm(TApplication* owner) : TWinControl(owner, new FormWindow(this)), application_(owner) {
  window_ = static_cast<FormWindow*>(Widget());
  application_->forms_.push_back(this);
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

std::string TForm::Caption() const { return detail::FromQString(window_->windowTitle()); }

void TForm::SetCaption(std::string_view caption) {
  window_->setWindowTitle(detail::ToQString(caption));
}

void TForm::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  window_->setFixedSize(application_->Scale(width), application_->Scale(height));
}

void TForm::SetPosition(int left, int top) {
  position_left_ = left;
  position_top_ = top;
  position_set_ = true;
  window_->move(application_->Scale(left), application_->Scale(top));
}

void TForm::ApplyGeometry() {
  SetPosition(Left(), Top());
  SetClientSize(Width(), Height());
}

void TForm::SetBorderIcons(std::initializer_list<TBorderIcon> icons) {
  const auto has = [&icons](TBorderIcon icon) {
    return std::find(icons.begin(), icons.end(), icon) != icons.end();
  };
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // The title bar's buttons all belong to the system menu.
  if (has(TBorderIcon::biSystemMenu)) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (has(TBorderIcon::biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (has(TBorderIcon::biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  const bool visible = window_->isVisible();
  window_->setWindowFlags(flags);
  if (visible) window_->show();
}

void TForm::SetColor(TColor color) {
  color_ = color;
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, detail::ToQColor(color));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);
}

bool TForm::Visible() const { return window_->isVisible(); }

void TForm::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Show() {
  window_->show();
  window_->raise();
  // The window system reports the activation; the application's first showing and modal
  // showings activate the form themselves.
  window_->activateWindow();
}

void TForm::Hide() {
  window_->hide();
  if (application_->active_form_ == this) application_->active_form_ = nullptr;
}

int TForm::ShowModal() {
  if (modal_ || window_->isVisible()) return mrNone;
  TForm* const opener = application_->active_form_;
  const QPointer<QWidget> opener_focus =
      opener != nullptr ? opener->window_->focusWidget() : nullptr;

  // The other forms take no input, not even synthetic clicks; their state is restored after.
  std::vector<std::pair<QPointer<QWidget>, bool>> others;
  for (TForm* form : application_->forms_) {
    if (form == this) continue;
    others.emplace_back(form->window_, form->window_->isEnabled());
    form->window_->setEnabled(false);
  }

  modal_ = true;
  modal_result_ = mrNone;
  application_->modal_forms_.push_back(this);
  window_->show();
  window_->raise();
  window_->activateWindow();
  // Every modal showing activates the form once, whichever form was active before.
  application_->active_form_ = nullptr;
  application_->Activate(this);

  // The result is looked at between messages, so a Close from a handler that is still
  // running takes effect once that handler has returned.
  while (modal_result_ == mrNone && !application_->Terminated()) application_->HandleMessage();

  std::erase(application_->modal_forms_, this);
  for (const auto& [window, was_enabled] : others) {
    if (window) window->setEnabled(was_enabled);
  }
  window_->hide();
  modal_ = false;
  // The focus goes back to the opener without activating it anew.
  application_->active_form_ = opener;
  if (opener != nullptr && opener->window_->isVisible()) {
    opener->window_->activateWindow();
    if (opener_focus) opener_focus->setFocus(Qt::ActiveWindowFocusReason);
  }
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
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void TForm::HandleShown() {
  ApplyTabOrder();
  if (window_->focusWidget() == nullptr) {
    if (TControl* first = FirstTabStop()) first->SetFocus();
  }
  application_->RunHandler(OnShow, this);
}

void TForm::HandleCloseRequest() { Close(); }

void TForm::HandleWindowActivated() {
  if (!window_->isVisible()) return;
  if (!window_->isEnabled()) {
    // A form behind a modal window: the modal window keeps the activation.
    if (TForm* modal = application_->TopModalForm()) modal->window_->activateWindow();
    return;
  }
  application_->Activate(this);
}

}  // namespace forms
