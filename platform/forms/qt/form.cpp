// Forms over a top-level QWidget.
#include "form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "application.h"
#include "backend.h"
#include "form_window.h"
#include "input_blocker.h"
#include "native_controls.h"
#include "qt_bridge.h"

namespace forms {
namespace detail {

FormWindow::FormWindow(TForm* form) : form_(form) {
  pacedPaint_.setSingleShot(true);
  pacedPaint_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pacedPaint_, &QTimer::timeout, this, [this] { PaintNow(); });
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) form_->HandleWindowActivated();
  if (event->type() == QEvent::UpdateRequest && !paintingNow_) {
    const QScreen* shown = screen();
    const auto frame = FrameOf(shown != nullptr ? shown->refreshRate() : 0.0);
    const auto delay = PaintDelay(lastPaint_, PaintClock::now(), frame);
    if (delay > PaintClock::duration::zero()) {
      // Qt sends no further request until this one is served, so the changes of the rest of
      // the frame are painted together.
      if (!pacedPaint_.isActive()) {
        pacedPaint_.start(std::chrono::duration_cast<std::chrono::milliseconds>(delay));
      }
      return true;
    }
    lastPaint_ = PaintClock::now();
  }
  // The texts go in before Qt paints what is dirty, so their own updates join this paint.
  if (event->type() == QEvent::UpdateRequest) ShowWaitingTexts();
  return QWidget::event(event);
}

void FormWindow::ShowBeforePaint(EditWidget* edit) {
  for (const QPointer<EditWidget>& waiting : waitingTexts_) {
    if (waiting == edit) return;
  }
  waitingTexts_.emplace_back(edit);
}

void FormWindow::ShowWaitingTexts() {
  // Each box is in the list once, and showing a text adds none.
  std::vector<QPointer<EditWidget>> waiting;
  waiting.swap(waitingTexts_);
  for (const QPointer<EditWidget>& edit : waiting) {
    if (edit) edit->ShowAssigned();
  }
}

void FormWindow::PaintNow() {
  lastPaint_ = PaintClock::now();
  paintingNow_ = true;
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(this, &request);
  paintingNow_ = false;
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

}  // namespace detail

namespace {

detail::FormWindow* WindowOf(const TForm* form) {
  return static_cast<detail::FormWindow*>(form->Widget());
}

}  // namespace

TForm::TForm(TApplication* owner)
    : TWinControl(owner, new detail::FormWindow(this)), application_(owner) {
  application_->RegisterForm(this);
  SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize});
  SetColor(TColor::clBtnFace);
  SetFont(TFont{});
}

TForm::~TForm() { application_->UnregisterForm(this); }

void TForm::Show() {
  QWidget* window = Widget();
  window->show();
  window->raise();
  // The window system reports the activation; the application's first showing and modal
  // showings activate the form themselves.
  window->activateWindow();
}

void TForm::Hide() {
  Widget()->hide();
  application_->FormHidden(this);
}

void TForm::BlockOtherForms() {
  // The other forms take no input, not even synthetic clicks, but are not disabled: their
  // controls keep their look, as the running counters behind the About window must.
  auto& blocked = WindowOf(this)->blockedForms;
  blocked.clear();
  for (TForm* form : application_->Forms()) {
    if (form == this) continue;
    blocked.emplace_back(form->Widget());
    detail::BlockInput(form->Widget());
  }
}

void TForm::UnblockOtherForms() {
  auto& blocked = WindowOf(this)->blockedForms;
  for (const QPointer<QWidget>& window : blocked) {
    if (window) detail::UnblockInput(window);
  }
  blocked.clear();
}

void TForm::RememberFocus() { WindowOf(this)->focusBeforeModal = Widget()->focusWidget(); }

void TForm::RestoreFocus() {
  detail::FormWindow* window = WindowOf(this);
  window->activateWindow();
  if (window->focusBeforeModal) window->focusBeforeModal->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::HandleShown() {
  ApplyTabOrder();
  if (Widget()->focusWidget() == nullptr) {
    if (TControl* first = FirstTabStop()) first->SetFocus();
  }
  application_->RunHandler(OnShow, this);
}

void TForm::HandleWindowActivated() {
  if (!Widget()->isVisible()) return;
  if (detail::InputBlocked(Widget())) {
    // A form behind a modal window: the modal window keeps the activation.
    if (TForm* modal = application_->TopModalForm()) modal->Widget()->activateWindow();
    return;
  }
  application_->Activate(this);
}

namespace detail {

void SetClientAreaSize(NativeWidget* window, int width, int height) {
  window->setFixedSize(width, height);
}

void MoveWindowTo(NativeWidget* window, int left, int top) { window->move(left, top); }

void SetTitleButtons(NativeWidget* window, bool systemMenu, bool minimize, bool maximize) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // The title bar's buttons all belong to the system menu.
  if (systemMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (maximize) flags |= Qt::WindowMaximizeButtonHint;
  }
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  if (visible) window->show();
}

void SetWindowColour(NativeWidget* window, TColor colour) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

bool WindowShown(const NativeWidget* window) { return window->isVisible(); }

}  // namespace detail
}  // namespace forms
