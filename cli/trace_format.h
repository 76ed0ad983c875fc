// The lines of --trace: each frame in hex with its wall-clock time and direction, and how
// each exchange ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "timed_port.h"

namespace cli {

// "FF 11 0A": two upper-case hex digits a byte, one blank between.
std::string HexBytes(std::span<const std::uint8_t> bytes);

// "2027-01-02T13:40:52.123Z #12 -> FF FF 11": "->" from the PC, "<-" to it. Number 0 stands
// for the end of the run and is written "end".
std::string TraceFrameLine(std::uint64_t number, const WireFrame& frame);

// "2027-01-02T13:40:52.130Z #12 = Ok"
std::string TraceNoteLine(std::chrono::system_clock::time_point time, std::uint64_t number,
                          std::string_view note);

}  // namespace cli
