// A window timer with the platform's semantics, over the backend's precise timer.
#pragma once

#include <memory>

#include "object.h"

namespace forms {

namespace detail {
class TimerBackend;
}

// Created disabled with an interval of 1000 ms. Enabling a disabled timer, or assigning a
// different interval to an enabled one, starts the count from the full interval; assigning
// the same interval or the same Enabled value changes nothing. Interval 0 never fires.
// A tick that falls due while OnTimer runs is delivered once, after it returns; OnTimer is
// never re-entered.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  static constexpr unsigned kDefaultInterval = 1000;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned intervalMs);

  TNotifyEvent OnTimer;

  // The platform's timer under this one (for the layer's backend and its tests).
  detail::TimerBackend& Backend() const { return *backend_; }

 private:
  void Restart();
  void Tick();
  std::unique_ptr<detail::TimerBackend> backend_;
  bool enabled_ = false;
  unsigned interval_ = kDefaultInterval;
  bool inHandler_ = false;
  bool tickMissed_ = false;  // a tick fell due while OnTimer ran
  bool restartedInHandler_ = false;
};

}  // namespace forms
