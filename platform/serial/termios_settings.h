// The termios settings that stand for a device-control record, computed without touching a
// device so that they can be checked as values, and applied to a terminal in one call.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>

#include "serial_port.h"

namespace serial {

struct LineSettings {
  // Raw mode, receiver on, modem lines ignored, no software or hardware flow control.
  // With a speed that has no B constant the speed bits hold kCustomSpeedPlaceholder.
  termios attributes{};
  // Non-zero: the speed in bit/s, to be set afterwards through termios2 (BOTHER).
  std::uint32_t customSpeed = 0;
  // Start, data, parity and stop bits of one character (1.5 stop bits count as 2).
  unsigned bitsPerCharacter = 0;
};

// VMIN 1 and VTIME 0 on a non-blocking descriptor: read() answers EAGAIN while nothing has
// arrived and 0 only once the other side has hung up. With VMIN 0 it would answer 0 for
// both, and poll() would report input at all times.
constexpr cc_t kReadMinimum = 1;
constexpr cc_t kReadTime = 0;

// Set by tcsetattr() for a moment before the custom speed replaces it.
constexpr speed_t kCustomSpeedPlaceholder = B38400;

// nullopt when the record cannot be applied: no speed (0) or data bits outside 5..8.
std::optional<LineSettings> ComputeLineSettings(const DCB& dcb);

// Applies settings to the terminal fd: the termios attributes, then a custom speed through
// termios2. false on failure, with errno as the failing call left it.
bool ApplyLineSettings(int fd, const LineSettings& settings);

}  // namespace serial
