// TTimer's platform timer on the fake clock: ticks fall due on the grid of whole intervals from
// the start of the count, as the real backends keep them.
#pragma once

#include <functional>
#include <optional>

#include "fake_desktop.h"
#include "timer_backend.h"

namespace fakeforms {

class FakeTimerBackend final : public forms::detail::TimerBackend {
 public:
  explicit FakeTimerBackend(std::function<void()> tick);
  ~FakeTimerBackend() override;

  void Start(unsigned intervalMs) override;
  void Stop() override;
  void Post(std::function<void()> work) override;
  // The fake clock: a handler's time is what the test moves it by.
  Clock::time_point Now() const override { return fakeforms::Now(); }

  // The next tick, when the timer runs.
  std::optional<Clock::time_point> Deadline() const;
  bool HasPosted() const { return static_cast<bool>(posted_); }
  // The tick, when it is due at now; the next deadline is set before it runs.
  bool ExpireIfDue(Clock::time_point now);
  bool RunPosted();

 private:
  std::function<void()> tick_;
  std::function<void()> posted_;
  bool running_ = false;
  Clock::duration interval_{};
  Clock::time_point deadline_{};
};

}  // namespace fakeforms
