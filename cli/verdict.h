// Whether a run passed, as its exit code says.
#pragma once

#include <cstdint>
#include <optional>

#include "run_report.h"

namespace cli {

// Ok polls at least expectOk; without an expectation every poll Ok, and at least one poll
// made, since a run that polled nothing has shown nothing.
int LinkExitCode(const TLinkCounters& counters, std::optional<std::int64_t> expectOk);
// Answered requests at least expectRequests; without an expectation a clean end passes.
int ScaleExitCode(const ScaleReport& report, std::optional<std::int64_t> expectRequests);

}  // namespace cli
