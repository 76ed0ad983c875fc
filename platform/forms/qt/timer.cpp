// TTimer's platform timer over a precise QTimer.
#include <QTimer>
#include <utility>

#include "qt_timer.h"
#include "timer_backend.h"

namespace forms::detail {

QtTimerBackend::QtTimerBackend(std::function<void()> tick) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
}

void QtTimerBackend::Start(unsigned intervalMs) { timer_.start(static_cast<int>(intervalMs)); }

void QtTimerBackend::Stop() { timer_.stop(); }

void QtTimerBackend::Post(std::function<void()> work) {
  QMetaObject::invokeMethod(&timer_, std::move(work), Qt::QueuedConnection);
}

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<QtTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
