#include <signal.h>

#include <atomic>

#include "stop_signals.h"

namespace cli {

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnStopSignal(int) { stopRequested.store(true); }

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a sleep that the signal interrupts ends early, and the run sees the flag.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader of the output that goes away ends the output, not the run's closing sequence.
  signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return stopRequested.load(); }

}  // namespace cli
