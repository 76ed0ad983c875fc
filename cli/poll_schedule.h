// When the next poll falls due, by the rules of the window's poll timer: ticks on a grid of
// whole intervals from the start of the count, so that the period does not drift with the
// polls' own length; a tick that falls due while a poll runs comes once, as soon as it ends,
// and the ticks that fell due besides it are dropped. A new interval (the random rate's draw
// at each tick) starts the count afresh at that moment. Each tick makes one of the two calls:
// Restart at its start when it draws a new interval, else Advance after its end.
#pragma once

#include <chrono>

namespace cli {

class PollSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // The count starts at start; the first poll is due one interval later. interval > 0.
  PollSchedule(Clock::time_point start, Clock::duration interval);

  Clock::time_point Due() const { return anchor_ + interval_; }
  // The count starts afresh at now with a new interval.
  void Restart(Clock::time_point now, Clock::duration interval);
  // The poll that was due has ended at end: the next one falls due on the grid, at end itself
  // when a grid point has passed meanwhile.
  void Advance(Clock::time_point end);

 private:
  Clock::time_point anchor_;  // the grid point of the last tick, or the start of the count
  Clock::duration interval_;
};

}  // namespace cli
