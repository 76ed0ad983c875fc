// Single-byte port I/O as the link uses it: one call per byte in both directions.
#pragma once

#include <cstdint>
#include <span>

#include "link_protocol.h"
#include "link_wire.h"
#include "serial_port.h"

namespace linkwire {

// Writes each byte with a call of its own; results are ignored. The calls share one stall
// guard: once the frame's writes have taken kFrameStallGuard, its remaining bytes are not
// attempted, as if their writes had failed.
inline void WriteFrame(serial::Port& port, std::span<const std::uint8_t> frame, TPollClock& clock) {
  const TPollClock::time_point giveUp = clock.Now() + kFrameStallGuard;
  for (const std::uint8_t& byte : frame) {
    port.Write(std::span<const std::uint8_t>(&byte, 1));
    if (clock.Now() >= giveUp) {
      return;
    }
  }
}

// Reads one byte into target. True only when exactly one byte came; a failed read counts as
// no byte.
inline bool ReadOneByte(serial::Port& port, std::uint8_t& target) {
  const serial::ReadResult result = port.Read(std::span<std::uint8_t>(&target, 1));
  return result.ok && result.count == 1;
}

}  // namespace linkwire
