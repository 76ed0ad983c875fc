// How long each part of the benchmark runs: the full counts by default, a short run with
// MELVIK_BENCH_QUICK=1 for trying the benchmark out (its figures are rougher).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

namespace bench {

struct BenchPlan {
  bool quick = false;
  // The kernel's syscall trace of the pollers' writes and the scale servers' reads and writes
  // (tracefs, root): a diagnostic of where a period or a reply's time goes, off by default.
  bool trace = false;
  int startUpRounds = 0;    // each for the program and for the bare window, interleaved
  std::size_t periods = 0;  // request periods per fixed rate
  // Polls at 300 ms for the Windows build's CPU per poll, of the program and of its floor,
  // one after the other: the Linux rows' thousand would take ten minutes there.
  std::size_t windowsSlowPolls = 0;
  std::chrono::seconds continuousWindow{0};
  std::size_t scaleRequests = 0;
  std::chrono::seconds idleWindow{0};
  // Long enough in the full run for the watchdog (10 s) to fire twice.
  std::chrono::seconds silentLineWindow{0};
};

BenchPlan FullPlan();
BenchPlan QuickPlan();
// QuickPlan when MELVIK_BENCH_QUICK is set to 1, FullPlan otherwise; with the trace when the
// command line holds --trace. Empty for any other argument.
std::optional<BenchPlan> PlanFrom(int argc, char** argv);

}  // namespace bench
