#include "timer.h"

#include <chrono>

#include "application.h"
#include "backend.h"
#include "timer_backend.h"

namespace forms {

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), backend_(detail::MakeTimerBackend([this] { Tick(); })) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Restart();
}

void TTimer::Restart() {
  // A new count makes a tick that was held back during the handler void.
  tickMissed_ = false;
  restartedInHandler_ = inHandler_;
  ++restarts_;
  // An interval of 0 means no events at all (a platform timer of 0 would fire when idle).
  if (enabled_ && interval_ > 0) {
    backend_->Start(interval_);
  } else {
    backend_->Stop();
  }
}

bool TTimer::HandleWaitingMessagesFirst() {
  // A Stop click that waited behind a long handler is handled before the next poll begins.
  const unsigned delivery = ++deliveries_;
  const unsigned restarts = restarts_;
  detail::HandleWaitingMessages();
  return delivery == deliveries_ && restarts == restarts_ && enabled_ && interval_ > 0;
}

void TTimer::Tick() {
  if (inHandler_) {
    // The handler pumps messages and the count was restarted meanwhile: hold the tick back.
    tickMissed_ = true;
    return;
  }
  tickMissed_ = false;
  if (!HandleWaitingMessagesFirst()) return;
  restartedInHandler_ = false;
  const auto started = backend_->Now();
  inHandler_ = true;
  if (TApplication* application = Application()) application->RunHandler(OnTimer, this);
  inHandler_ = false;
  // Without a restart the next tick fell due one interval after this one began; ticks that
  // fall due while a handler pumps messages are not queued, so the layer delivers it itself.
  const bool fellDue = restartedInHandler_
                           ? tickMissed_
                           : backend_->Now() - started >= std::chrono::milliseconds{interval_};
  if (!fellDue || !enabled_ || interval_ == 0) {
    tickMissed_ = false;
    return;
  }
  // One late tick, from the loop; the regular count goes on from it. A restart or a regular
  // tick before it makes it void.
  backend_->Start(interval_);
  tickMissed_ = true;
  backend_->Post([this] {
    if (tickMissed_) Tick();
  });
}

}  // namespace forms
