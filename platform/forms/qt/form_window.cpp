// The top-level QWidget under a form: its reports to the form and its paced painting.
#include "form_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <utility>

namespace forms::detail {

FormWindow::FormWindow(FormWindowEvents events) : events_(std::move(events)) {
  pacedPaint_.setSingleShot(true);
  pacedPaint_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pacedPaint_, &QTimer::timeout, this, [this] { PaintNow(); });
}

bool FormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && events_.onActivated) events_.onActivated();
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

void FormWindow::closeEvent(QCloseEvent* event) {
  // The form decides: a modal form ends its loop, the main form ends the application.
  event->ignore();
  if (events_.onCloseRequest) events_.onCloseRequest();
}

}  // namespace forms::detail
