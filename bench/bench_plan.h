// How long each part of the benchmark runs: the full counts by default, a short run with
// MELVIK_BENCH_QUICK=1 for trying the benchmark out (its figures are rougher).
#pragma once

#include <chrono>
#include <cstddef>

namespace bench {

struct BenchPlan {
  bool quick = false;
  int startUpRounds = 0;    // each for the program and for the bare window, interleaved
  std::size_t periods = 0;  // request periods per fixed rate
  std::chrono::seconds continuousWindow{0};
  std::size_t scaleRequests = 0;
  std::chrono::seconds idleWindow{0};
  // Long enough in the full run for the watchdog (10 s) to fire twice.
  std::chrono::seconds silentLineWindow{0};
};

BenchPlan FullPlan();
BenchPlan QuickPlan();
// QuickPlan when MELVIK_BENCH_QUICK is set to 1, FullPlan otherwise.
BenchPlan PlanFromEnvironment();

}  // namespace bench
