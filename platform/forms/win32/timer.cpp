// TTimer's platform timer: a timer of the backend's message loop, on a high-resolution
// waitable timer.
#include <chrono>
#include <memory>
#include <utility>

#include "message_loop.h"
#include "timer_backend.h"

namespace forms::detail {
namespace {

class LoopTimerBackend : public TimerBackend {
 public:
  explicit LoopTimerBackend(std::function<void()> tick)
      : timer_(std::move(tick)), posted_(std::make_shared<std::function<void()>>()) {}

  void Start(unsigned intervalMs) override { timer_.Start(std::chrono::milliseconds{intervalMs}); }
  void Stop() override { timer_.Stop(); }

  // One slot: a second Post before the loop ran the first replaces it. The loop's work holds
  // the slot weakly, so a timer that is gone by then leaves nothing to run.
  void Post(std::function<void()> work) override {
    const bool waiting = static_cast<bool>(*posted_);
    *posted_ = std::move(work);
    if (waiting) return;
    PostIdleWork([slot = std::weak_ptr<std::function<void()>>(posted_)] {
      const auto held = slot.lock();
      if (!held || !*held) return;
      const std::function<void()> work = std::move(*held);
      *held = nullptr;
      work();
    });
  }

  TimerClock::time_point Now() const override { return TimerClock::now(); }

 private:
  LoopTimer timer_;
  std::shared_ptr<std::function<void()>> posted_;
};

}  // namespace

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<LoopTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
