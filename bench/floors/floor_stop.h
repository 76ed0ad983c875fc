// SIGTERM ends a floor's loop instead of the process, so that the floor closes its port as
// the program does: the port layer then clears the terminal's exclusive flag, which would
// otherwise stay on the benchmark's pseudo-terminal and refuse the next program.
#pragma once

#include <signal.h>

#include <csignal>

namespace bench {

inline volatile std::sig_atomic_t floorStopRequested = 0;

inline void InstallFloorStop() {
  struct sigaction action {};
  action.sa_handler = [](int) { floorStopRequested = 1; };
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}

inline bool FloorStopRequested() { return floorStopRequested != 0; }

}  // namespace bench
