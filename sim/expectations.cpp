/*
 * Compares a finished run's counters with what was asked for and returns an empty string on
 * success or a message naming the shortfall.
 */
#include "expectations.h"

namespace sim {

std::string CheckRegisterRun(const RegisterSummary& summary, std::size_t expectPolls) {
  if (summary.acknowledgements >= expectPolls) {
    return {};
  }
  return "expected at least " + std::to_string(expectPolls) + " acknowledged polls, saw " +
         std::to_string(summary.acknowledgements);
}

std::string CheckScaleRun(const ScaleSummary& summary, const ScaleClientConfig& config) {
  if (config.expectWeight.empty()) {
    return {};
  }
  // A request the PC never read got no reply either.
  const std::size_t missing = summary.missing + summary.unread;
  // Replies in silentOnMalformed count among right but carry no weight: with right 5 and
  // silentOnMalformed 5, weighed is 0 and the check fails.
  const std::size_t weighed = summary.right - summary.silentOnMalformed;
  if (summary.wrong == 0 && missing == 0 && weighed > 0) {
    return {};
  }
  return "expected weight " + config.expectWeight + ": " + std::to_string(weighed) +
         " replies right, " + std::to_string(summary.wrong) + " wrong, " + std::to_string(missing) +
         " missing";
}

}  // namespace sim
