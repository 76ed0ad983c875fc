// The line speed of a terminal as the kernel holds it, read with TCGETS2: on a pseudo-terminal
// the master reads back what the program set on the slave.
#pragma once

#include <cstdint>
#include <optional>

namespace e2e {

// The output speed in bit/s, or nothing when the descriptor is no terminal.
std::optional<std::uint32_t> ReadLineSpeed(int fd);

}  // namespace e2e
