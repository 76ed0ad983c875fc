/*
 * Holds one repeating tick and one slot for posted work, and runs either of them inside a call
 * that asks for it: ExpireIfDue measures the deadline against the time it is given, and RunPosted
 * empties the slot. The constructor enters the timer in the fake's list and the destructor takes
 * it out.
 */
#include "fake_timer.h"

#include <utility>

#include "timer_schedule.h"

namespace fakeforms {

FakeTimerBackend::FakeTimerBackend(std::function<void()> tick) : tick_(std::move(tick)) {
  AddTimer(this);
}

FakeTimerBackend::~FakeTimerBackend() { RemoveTimer(this); }

void FakeTimerBackend::Start(unsigned intervalMs) {
  interval_ = std::chrono::milliseconds{intervalMs};
  running_ = true;
  deadline_ = Now() + interval_;
}

void FakeTimerBackend::Stop() { running_ = false; }

void FakeTimerBackend::Post(std::function<void()> work) { posted_ = std::move(work); }

std::optional<Clock::time_point> FakeTimerBackend::Deadline() const {
  if (!running_) return std::nullopt;
  return deadline_;
}

bool FakeTimerBackend::ExpireIfDue(Clock::time_point now) {
  if (!running_ || deadline_ > now) return false;
  // As the real backends: the next deadline is set before the tick runs, on the grid.
  deadline_ = forms::detail::NextDeadline(deadline_, interval_, now);
  // Nothing is written after the tick, so a Stop or Start made inside it stands.
  tick_();
  return true;
}

bool FakeTimerBackend::RunPosted() {
  if (!posted_) return false;
  const std::function<void()> work = std::move(posted_);
  // Cleared before the work runs, so work that posts again keeps its new entry for the next call.
  posted_ = nullptr;
  work();
  return true;
}

}  // namespace fakeforms

namespace forms::detail {

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<fakeforms::FakeTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
