/*
 * Turns a run's counts into an exit code; an expectation, when given, decides alone.
 */
#include "verdict.h"

#include "exit_codes.h"

namespace cli {

int LinkExitCode(const TLinkCounters& counters, std::optional<std::int64_t> expectOk) {
  // Errors do not matter here: 95 Ok of 100 passes an expectation of 90.
  if (expectOk) return counters.Ok >= *expectOk ? kExitOk : kExitRunFailed;
  return counters.Total > 0 && counters.Ok == counters.Total ? kExitOk : kExitRunFailed;
}

int ScaleExitCode(const ScaleReport& report, std::optional<std::int64_t> expectRequests) {
  if (expectRequests) return report.answered >= *expectRequests ? kExitOk : kExitRunFailed;
  return kExitOk;
}

}  // namespace cli
