// TTimer's platform timer over a precise QTimer.
#include <QTimer>
#include <utility>

#include "qt_timer.h"
#include "timer_backend.h"

namespace forms::detail {

QtTimerBackend::QtTimerBackend(std::function<void()> tick) {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
  posted_.setSingleShot(true);
  posted_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&posted_, &QTimer::timeout, &posted_, [this] {
    const std::function<void()> work = std::move(postedWork_);
    postedWork_ = nullptr;
    if (work) work();
  });
}

void QtTimerBackend::Start(unsigned intervalMs) { timer_.start(static_cast<int>(intervalMs)); }

void QtTimerBackend::Stop() { timer_.stop(); }

void QtTimerBackend::Post(std::function<void()> work) {
  // A zero timer, not a posted event (which QTimer::singleShot(0) would be): it runs from the
  // loop's timer pass like the ticks, where the tick may handle the waiting messages first.
  postedWork_ = std::move(work);
  posted_.start(0);
}

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<QtTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
