// What the settings select in the link test window and the scale port list: the speed list's
// entries and the item for a port number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace linkselect {

// The speed list's entries, in bit/s, in list order.
constexpr std::array<std::int32_t, 16> kLinkSpeeds{110,   300,    600,    1200,  2400,  4800,
                                                   9600,  14400,  19200,  28800, 38400, 56000,
                                                   57600, 115200, 128000, 256000};

// The entry of speed, or nothing when the list has no such speed.
constexpr std::optional<int> SpeedItemIndex(std::int32_t speed) {
  for (std::size_t i = 0; i < kLinkSpeeds.size(); ++i) {
    if (kLinkSpeeds[i] == speed) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Port number n (1 for "Com1"/"COM1") selects item n - 1. Numbers of 0 or less give -1, no
// selection; the subtraction cannot overflow for the smallest value read from the file.
constexpr int PortItemIndex(std::int32_t portNumber) {
  return portNumber > 0 ? portNumber - 1 : -1;
}

}  // namespace linkselect
