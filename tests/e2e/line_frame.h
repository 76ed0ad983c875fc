// The character frame a terminal is set to, as the kernel holds it: on a pseudo-terminal the
// stop bits that the program set on its side stay set (parity is cleared by the kernel).
#pragma once

#include <optional>
#include <string>

namespace e2e {

// Whether the terminal at path sends two stop bits; nothing when it cannot be opened.
std::optional<bool> TwoStopBits(const std::string& path);

}  // namespace e2e
