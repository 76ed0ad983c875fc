// Text the program prints: the hex trace of the wire and the summaries of both roles.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "latency_stats.h"
#include "register_simulator.h"
#include "scale_client.h"
#include "wire_log.h"

namespace sim {

// "2025-03-01T14:05:09.123+02:00 [     12.345 ms] from PC: FF FF 11": the wall-clock time
// (see wall_clock.h), the time since the run began, then the bytes in hex.
std::string FormatTraceLine(std::string_view wallClock, std::chrono::nanoseconds sinceStart,
                            Direction direction, std::span<const std::uint8_t> bytes);

// "latency ms (12): min 0.031 median 0.052 p99 0.210 max 0.300", or "latency: no samples".
std::string FormatLatency(const LatencySummary& latency);

std::string FormatRegisterSummary(const RegisterSummary& summary);
std::string FormatScaleSummary(const ScaleSummary& summary);

}  // namespace sim
