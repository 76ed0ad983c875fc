// Signals arrive through a signalfd, so nothing runs in a signal handler.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>

#include <array>
#include <chrono>

#include "line_timing.h"
#include "run_end.h"
#include "unique_fd.h"
#include "wake_event.h"

namespace sim {

namespace {

constexpr int kWaitSliceMs = static_cast<int>(std::chrono::milliseconds(kLongestWait).count());

class SignalRunEnd final : public RunEnd {
 public:
  explicit SignalRunEnd(int signalFd) : signals_(signalFd) {}
  bool Valid() const { return signals_.Valid() && finished_.Valid(); }
  void Finish() override { finished_.Signal(); }
  void Wait() override {
    std::array<pollfd, 2> fds{{{signals_.Get(), POLLIN, 0}, {finished_.Fd(), POLLIN, 0}}};
    for (;;) {  // each pass is bounded by the slice; the run ends only on an event
      if (::poll(fds.data(), fds.size(), kWaitSliceMs) > 0 &&
          ((fds[0].revents | fds[1].revents) & POLLIN) != 0) {
        return;
      }
    }
  }

 private:
  UniqueFd signals_;
  WakeEvent finished_;
};

}  // namespace

std::unique_ptr<RunEnd> RunEnd::Install(std::string& error) {
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  sigaddset(&endSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  auto end = std::make_unique<SignalRunEnd>(::signalfd(-1, &endSignals, SFD_CLOEXEC));
  if (!end->Valid()) {
    error = "signalfd failed";
    return nullptr;
  }
  return end;
}

}  // namespace sim
