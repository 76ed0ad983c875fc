// TTimer's platform timer: a timer of the backend's message loop, on a high-resolution
// waitable timer.
#include <chrono>
#include <utility>

#include "message_loop.h"
#include "timer_backend.h"

namespace forms::detail {
namespace {

class LoopTimerBackend : public TimerBackend {
 public:
  explicit LoopTimerBackend(std::function<void()> tick) : timer_(std::move(tick)) {}

  void Start(unsigned intervalMs) override { timer_.Start(std::chrono::milliseconds{intervalMs}); }
  void Stop() override { timer_.Stop(); }
  void Post(std::function<void()> work) override { PostIdleWork(std::move(work)); }

 private:
  LoopTimer timer_;
};

}  // namespace

std::unique_ptr<TimerBackend> MakeTimerBackend(std::function<void()> tick) {
  return std::make_unique<LoopTimerBackend>(std::move(tick));
}

}  // namespace forms::detail
