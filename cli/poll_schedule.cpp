#include "poll_schedule.h"

namespace cli {

PollSchedule::PollSchedule(Clock::time_point start, Clock::duration interval)
    : anchor_(start), interval_(interval) {}

void PollSchedule::Restart(Clock::time_point now, Clock::duration interval) {
  anchor_ = now;
  interval_ = interval;
}

void PollSchedule::Advance(Clock::time_point end) {
  anchor_ += interval_;  // the tick that has just run
  const Clock::time_point next = anchor_ + interval_;
  if (next > end) return;
  // The last grid point at or before end stands for every tick that fell due meanwhile:
  // it is due at once, the rest are dropped.
  const auto missed = (end - next) / interval_;
  anchor_ = next + missed * interval_ - interval_;
}

}  // namespace cli
