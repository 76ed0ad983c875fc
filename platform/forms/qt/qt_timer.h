// TTimer's platform timer in the Qt backend (private to the layer and its tests): a timerfd
// armed at absolute deadlines of the monotonic clock, watched by the event loop. Unlike a
// QTimer under the GLib dispatcher, its waits are not rounded up to whole milliseconds.
#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <memory>

#include "timer_backend.h"
#include "timer_schedule.h"

namespace forms::detail {

class QtTimerBackend : public TimerBackend {
 public:
  explicit QtTimerBackend(std::function<void()> tick);
  ~QtTimerBackend() override;

  void Start(unsigned intervalMs) override;
  void Stop() override;
  void Post(std::function<void()> work) override;
  TimerClock::time_point Now() const override { return TimerClock::now(); }

  // True while a count runs (for tests).
  bool Running() const { return running_; }

 private:
  void Expired();
  void Arm(TimerClock::time_point deadline);

  std::function<void()> tick_;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool running_ = false;
  TimerClock::duration interval_{};
  TimerClock::time_point deadline_{};
  QTimer posted_;
  std::function<void()> postedWork_;
};

}  // namespace forms::detail
