// Rules about a device-control record that hold for every backend.
#pragma once

#include <chrono>
#include <cstddef>

#include "serial_port.h"

namespace serial {

constexpr std::uint8_t kFewestDataBits = 5;
constexpr std::uint8_t kMostDataBits = 8;

// A record can be applied only with a speed (0 would hang up the line on POSIX and on
// Windows alike) and with 5 to 8 data bits.
bool CanApplyLineRecord(const DCB& dcb);

// Start, data, parity and stop bits of one character (1.5 stop bits count as 2).
unsigned BitsPerCharacter(const DCB& dcb);

// How long byteCount characters take on a line at the record's speed, rounded up; a record
// that cannot be applied is taken as the slowest line the tool offers (110 bit/s, 12 bits).
std::chrono::milliseconds TransmitTime(const DCB& dcb, std::size_t byteCount);

}  // namespace serial
