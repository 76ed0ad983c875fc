/*
 * Builds the run lengths from compiled-in counts, then lets the environment pick the set and the
 * command line add only the trace.
 */
#include "bench_plan.h"

#include <cstdlib>
#include <string_view>

namespace bench {

using namespace std::chrono_literals;

BenchPlan FullPlan() {
  BenchPlan plan;
  plan.startUpRounds = 9;
  plan.periods = 1000;  // the 300 ms rate then takes five minutes
  plan.windowsSlowPolls = 100;
  plan.continuousWindow = 10s;
  plan.scaleRequests = 400;  // about four and a half minutes at 350–1,000 ms apart
  plan.idleWindow = 20s;
  plan.silentLineWindow = 25s;
  return plan;
}

BenchPlan QuickPlan() {
  BenchPlan plan;
  plan.quick = true;
  plan.startUpRounds = 3;
  plan.periods = 100;
  plan.windowsSlowPolls = 20;
  plan.continuousWindow = 3s;
  plan.scaleRequests = 30;
  plan.idleWindow = 5s;
  // Shorter than the watchdog's 10 s, so a quick run ends before it can fire.
  plan.silentLineWindow = 5s;
  return plan;
}

std::optional<BenchPlan> PlanFrom(int argc, char** argv) {
  const char* quick = std::getenv("MELVIK_BENCH_QUICK");
  // The null test comes first because a string_view must not be built from null; "true" or "01"
  // still gives the full plan.
  BenchPlan plan = quick != nullptr && std::string_view(quick) == "1" ? QuickPlan() : FullPlan();
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--trace") return std::nullopt;
    plan.trace = true;
  }
  return plan;
}

}  // namespace bench
