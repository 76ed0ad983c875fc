// Whether a run met what its command line expected of the PC, for the exit status: a
// self-test of two ports is then one line of script.
#pragma once

#include <cstddef>
#include <string>

#include "register_simulator.h"
#include "scale_client.h"

namespace sim {

// Empty when the PC acknowledged at least expectPolls polls (0: nothing expected); otherwise
// what fell short.
std::string CheckRegisterRun(const RegisterSummary& summary, std::size_t expectPolls);

// Empty when no weight was expected, or when every reply carried it, none was missing and at
// least one came; otherwise what went wrong.
std::string CheckScaleRun(const ScaleSummary& summary, const ScaleClientConfig& config);

}  // namespace sim
