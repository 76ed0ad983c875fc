// Line speeds without a B constant (14400, 28800, 56000, 128000, 256000, ...), set and read
// through the kernel's termios2 interface. The functions take a plain descriptor so that
// this header pulls in neither <termios.h> nor <asm/termbits.h>.
#pragma once

#include <cstdint>

namespace serial::termios2 {

// Sets both directions of the terminal fd to bitsPerSecond (BOTHER), keeping every other
// setting. false on failure, with errno left as the failing call set it.
bool SetCustomSpeed(int fd, std::uint32_t bitsPerSecond);

// Reads the output speed of the terminal fd in bit/s, whichever way it was set. On a
// pseudo-terminal master the kernel answers for its slave. false on failure (errno set).
bool ReadOutputSpeed(int fd, std::uint32_t& bitsPerSecond);

}  // namespace serial::termios2
