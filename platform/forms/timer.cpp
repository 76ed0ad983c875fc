#include "timer.h"

#include <QTimer>
#include <chrono>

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
  restarted_in_handler_ = in_handler_;
  // Qt's interval 0 fires whenever the loop is idle; here it means no events at all.
  if (enabled_ && interval_ > 0) {
    timer_->start(static_cast<int>(interval_));
  } else {
    timer_->stop();
  }
}

void TTimer::Tick() {
  if (in_handler_) {
    // The handler pumps messages and the count was restarted meanwhile: hold the tick back.
    tick_missed_ = true;
    return;
  }
  tick_missed_ = false;
  restarted_in_handler_ = false;
  const auto started = std::chrono::steady_clock::now();
  in_handler_ = true;
  if (TApplication* application = Application()) application->RunHandler(OnTimer, this);
  in_handler_ = false;
  // Without a restart the next tick fell due one interval after this one began; Qt drops the
  // ticks that fall due while a handler pumps messages, so the layer delivers it itself.
  const bool fell_due = restarted_in_handler_ ? tick_missed_
                                              : std::chrono::steady_clock::now() - started >=
                                                    std::chrono::milliseconds{interval_};
  if (!fell_due || !enabled_ || interval_ == 0) {
    tick_missed_ = false;
    return;
  }
  // One late tick, from the loop; the regular count goes on from it. A restart or a regular
  // tick before it makes it void.
  timer_->start(static_cast<int>(interval_));
  tick_missed_ = true;
  QMetaObject::invokeMethod(
      timer_.get(),
      [this] {
        if (tick_missed_) Tick();
      },
      Qt::QueuedConnection);
}

}  // namespace forms
