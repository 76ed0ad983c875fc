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
// never re-entered. Ticks come after waiting input: before OnTimer runs, the messages that wait
// are handled, and a tick that they made void (the timer was stopped or restarted, or another
// tick ran meanwhile) is dropped.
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
  // False when the messages that waited made this tick void.
  bool HandleWaitingMessagesFirst();
  std::unique_ptr<detail::TimerBackend> backend_;
  bool enabled_ = false;
  unsigned interval_ = kDefaultInterval;
  bool inHandler_ = false;
  bool tickMissed_ = false;  // a tick fell due while OnTimer ran
  bool restartedInHandler_ = false;
  // Counted so that a tick can tell whether the waiting messages made it void.
  unsigned restarts_ = 0;
  unsigned deliveries_ = 0;
};

}  // namespace forms
