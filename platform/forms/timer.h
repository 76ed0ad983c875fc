// A window timer with the platform's semantics, over a precise Qt timer.
#pragma once

#include <memory>

#include "object.h"

class QTimer;

namespace forms {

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
  void SetInterval(unsigned interval_ms);

  TNotifyEvent OnTimer;

  // The underlying Qt timer (for tests and the layer).
  QTimer* Timer() const { return timer_.get(); }

 private:
  void Restart();
  void Tick();
  std::unique_ptr<QTimer> timer_;
  bool enabled_ = false;
  unsigned interval_ = kDefaultInterval;
  bool in_handler_ = false;
  bool tick_missed_ = false;  // a tick fell due while OnTimer ran
  bool restarted_in_handler_ = false;
};

}  // namespace forms
