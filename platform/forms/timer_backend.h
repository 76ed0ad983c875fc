// What each backend gives TTimer: a periodic timer of the platform's event loop.
#pragma once

#include <functional>
#include <memory>

#include "timer_schedule.h"

namespace forms::detail {

class TimerBackend {
 public:
  TimerBackend() = default;
  TimerBackend(const TimerBackend&) = delete;
  TimerBackend& operator=(const TimerBackend&) = delete;
  virtual ~TimerBackend() = default;

  // Starts a count of intervalMs (> 0) from now, replacing any count: the tick function runs
  // from the event loop each time an interval has passed.
  virtual void Start(unsigned intervalMs) = 0;
  virtual void Stop() = 0;
  // Runs work once from the event loop, after the messages that wait there now; a second
  // Post before it ran replaces the first.
  virtual void Post(std::function<void()> work) = 0;
  // The time on the clock the counts run on.
  virtual TimerClock::time_point Now() const = 0;
};

// The backend's timer; tick is called from its event loop.
std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick);

}  // namespace forms::detail
