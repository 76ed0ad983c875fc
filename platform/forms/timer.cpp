#include "timer.h"

#include <QTimer>

#include "application.h"

namespace forms {

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Tick(); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  Restart();
}

void TTimer::Restart() {
  // A new count makes a tick that was held back during the handler void.
  tick_missed_ = false;
  // Qt's interval 0 fires whenever the loop is idle; here it means no events at all.
  if (enabled_ && interval_ > 0) {
    timer_->start(static_cast<int>(interval_));
  } else {
    timer_->stop();
  }
}

void TTimer::Tick() {
  if (in_handler_) {
    // The handler pumps messages: hold the tick back until it has returned.
    tick_missed_ = true;
    return;
  }
  tick_missed_ = false;
  in_handler_ = true;
  if (TApplication* application = Application()) application->RunHandler(OnTimer, this);
  in_handler_ = false;
  if (tick_missed_ && enabled_ && interval_ > 0) {
    // Delivered from the loop, once; a restart or a regular tick before it makes it void.
    QMetaObject::invokeMethod(
        timer_.get(),
        [this] {
          if (!tick_missed_) return;
          // The regular count goes on from the late tick, as after a tick that came late.
          timer_->start(static_cast<int>(interval_));
          Tick();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace forms
