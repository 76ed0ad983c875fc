// The program's window beside plain Qt windows: start-up to the mapped window with the CPU it
// took and the memory after it, and the CPU of an idle window. The fair floors of start-up are
// the main window's controls in plain Qt and a window with one Cyrillic label (which already
// pays Qt's font set-up); a bare Qt window stands beside them as information.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench_context.h"
#include "child_process.h"

namespace bench {

// Starts the program and the plain Qt windows the plan's number of rounds each, interleaved.
void MeasureStartUp(BenchContext& context);

// The program (already running, pid), and a bare window and a plain Qt main window started
// beside it, all left alone.
void MeasureIdleWindow(BenchContext& context, pid_t program);

// One kind of process in start-up rounds: how to start it, and the process whose CPU over the
// start counts with its own (Wine's server; 0: none).
struct StartedProcess {
  std::function<std::unique_ptr<testsupport::ChildProcess>()> spawn;
  std::function<pid_t()> server = [] { return pid_t{0}; };
};

// Medians over the rounds: exec to the window's map, the CPU until then, the resident memory
// residentAfter the map; failed counts the starts that mapped no window within mapLimit.
struct StartFigures {
  double mapMs = 0.0;
  double cpuMs = 0.0;
  double residentMiB = 0.0;
  int failed = 0;
  bool measured = false;
};

struct StartRounds {
  int rounds = 0;
  std::chrono::milliseconds mapLimit{0};
  std::chrono::milliseconds residentAfter{0};  // from exec, or from the map with fromMap
  bool residentFromMap = false;
};

// Starts each process once a round, in the order given, and stops it again.
std::vector<StartFigures> MeasureStarts(BenchContext& context,
                                        const std::vector<StartedProcess>& processes,
                                        const StartRounds& rounds);

}  // namespace bench
