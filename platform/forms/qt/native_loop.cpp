// The message loop's primitives over Qt's event dispatcher.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "backend.h"
#include "native_forms.h"

namespace forms::detail {
namespace {

// Ends a wait that no event ends before it: one coarse timer, started by a wait when it is
// not running already, so that a loop that waits often costs no timer call per wait.
QTimer& WaitLimit() {
  static QPointer<QTimer> limit;
  if (limit.isNull()) {
    limit = new QTimer(QCoreApplication::instance());
    limit->setSingleShot(true);
    limit->setTimerType(Qt::CoarseTimer);
  }
  return *limit;
}

}  // namespace

void WakeEventLoop() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void HandleWaitingMessages() {
  // The layer's timers wait on socket notifiers: left out with the Qt timers where the
  // dispatcher honours it (a tick that comes anyway voids the one that asked, see TTimer).
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers |
                                  QEventLoop::ExcludeSocketNotifiers);
}

void WaitForMessages(std::chrono::milliseconds bound) {
  QTimer& limit = WaitLimit();
  if (!limit.isActive()) limit.start(bound);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void HandleAllWaitingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Deleting them inside a nested loop could pull an object from under a running handler.
void FinishOuterLoopPass() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace forms::detail
