// Wall-clock time for the trace: ISO 8601 local time with milliseconds and the UTC offset, so
// that a trace can be laid beside the system log or the tool's own observations.
#pragma once

#include <chrono>
#include <string>

namespace sim {

// "2025-03-01T14:05:09.123+02:00": time shifted by utcOffset, milliseconds cut, not rounded.
std::string FormatWallClock(std::chrono::system_clock::time_point time,
                            std::chrono::minutes utcOffset);

// How far local time is ahead of UTC at time, by the C library's time zone rules (TZ).
std::chrono::minutes LocalUtcOffset(std::chrono::system_clock::time_point time);

}  // namespace sim
