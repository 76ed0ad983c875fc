#include "timer.h"

#include <chrono>

#include "application.h"
#include "qt_name_shims.h"

namespace forms {

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), timer_(std::make_unique<QTimer>([this] { Tick(); })) {}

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
  // The loop's timer holds a tick back while OnTimer runs and delivers it once after; a new
  // count replaces the one that was running, and interval 0 means no ticks at all.
  if (enabled_ && interval_ > 0) {
    timer_->Start(std::chrono::milliseconds{interval_});
  } else {
    timer_->Stop();
  }
}

void TTimer::Tick() {
  if (TApplication* application = Application()) application->RunHandler(OnTimer, this);
}

}  // namespace forms
