// The timer's absolute schedule: ticks fall due on a grid of whole intervals from the start of
// the count, so that waits and handlers never make the period drift.
#pragma once

#include <chrono>

namespace forms::detail {

using TimerClock = std::chrono::steady_clock;

// The first deadline of the grid (previous + k * interval, k >= 1) that lies after now; ticks
// that fell due meanwhile are dropped, not caught up. interval must be positive.
TimerClock::time_point NextDeadline(TimerClock::time_point previous, TimerClock::duration interval,
                                    TimerClock::time_point now);

}  // namespace forms::detail
