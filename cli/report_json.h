// The one JSON document of --json, with stable English keys:
//   link:  command, port, device, speed, register, rate, counters {Total, Ok, PortError,
//          NoReply, BadReply, NoBlockEnd, NoChecksum}, id, period_ms {mean, p99},
//          reply_ms {median, p99, max}, started, ended, and error when the port did not open
//   scale: command, port, device, speed, weight, timeout, answered, malformed, silences,
//          reply_ms {median, p99, max}, started, ended, and error likewise
// Values that a run did not yield (no poll answered, no port name) are null.
#pragma once

#include <optional>
#include <string>

#include "run_report.h"

namespace cli {

std::string LinkJson(const LinkDescription& description, const LinkReport& report,
                     const std::optional<OpenFailure>& failure);
std::string ScaleJson(const ScaleDescription& description, const ScaleReport& report,
                      const std::optional<OpenFailure>& failure);

// The name of a failure kind as the JSON document gives it: "NoSuchDevice", "Busy", ...
std::string_view FailureKindName(serial::PortErrorKind kind);

}  // namespace cli
