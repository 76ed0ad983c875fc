// Wall-clock times as ISO 8601 text in UTC, for the JSON document and the trace.
#pragma once

#include <chrono>
#include <string>

namespace cli {

// "2027-01-02T13:40:52.123Z": milliseconds, always UTC, so that reports from PCs in
// different time zones compare as they stand.
std::string IsoTimeUtc(std::chrono::system_clock::time_point time);

}  // namespace cli
