// What a COMMTIMEOUTS record means for one read or write call, as the Windows serial
// driver reads it. Pure functions, so the rules can be checked without a device.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "serial_port.h"

namespace serial {

// The value Windows calls MAXDWORD; it gives ReadIntervalTimeout its special meanings.
constexpr std::uint32_t kMaxTimeout = 0xFFFFFFFF;

struct ReadPlan {
  // Limit counted from the start of the call; nullopt: wait until every byte has arrived.
  std::optional<std::chrono::milliseconds> total;
  // Longest gap allowed between two bytes, counted once the first byte has arrived.
  std::optional<std::chrono::milliseconds> interval;
  // Return as soon as at least one byte is there.
  bool returnWhenAny = false;
  // Never wait: take what has already arrived, possibly nothing.
  bool returnAtOnce = false;
};

// The plan for reading byteCount bytes:
//  - total = ReadTotalTimeoutMultiplier * byteCount + ReadTotalTimeoutConstant, unless both
//    are 0 (no total limit); sums beyond a hundred years are cut to that;
//  - ReadIntervalTimeout 0 means no interval limit;
//  - ReadIntervalTimeout kMaxTimeout with both totals 0: return at once;
//  - ReadIntervalTimeout and the multiplier kMaxTimeout with a constant between 0 and
//    kMaxTimeout: return when any byte is there, or after the constant with none.
ReadPlan PlanRead(const COMMTIMEOUTS& timeouts, std::size_t byteCount);

// WriteTotalTimeoutMultiplier * byteCount + WriteTotalTimeoutConstant; nullopt when both
// are 0 (no time-out).
std::optional<std::chrono::milliseconds> WriteTimeLimit(const COMMTIMEOUTS& timeouts,
                                                        std::size_t byteCount);

}  // namespace serial
