#include "timer_schedule.h"

namespace forms::detail {

TimerClock::time_point NextDeadline(TimerClock::time_point previous, TimerClock::duration interval,
                                    TimerClock::time_point now) {
  const TimerClock::time_point next = previous + interval;
  if (next > now) return next;
  // One division instead of a loop: the number of whole intervals that have passed.
  const auto missed = (now - next) / interval + 1;
  return next + missed * interval;
}

}  // namespace forms::detail
