// The character frame of a serial line (data, parity and stop bits) and the time one
// character takes at a given speed, for pacing bytes as a real line would deliver them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

enum class Parity : std::uint8_t { None, Even, Odd };

struct LineFormat {
  int dataBits = 8;
  Parity parity = Parity::None;
  int stopBits = 2;
  bool operator==(const LineFormat&) const = default;
};

constexpr LineFormat kRegisterLineFormat{8, Parity::None, 2};  // 8N2
constexpr LineFormat kScaleLineFormat{8, Parity::Even, 2};     // 8E2
constexpr int kRegisterDefaultBaud = 38400;
constexpr int kScaleDefaultBaud = 4800;

// Start bit, data bits, the parity bit if any, stop bits.
int BitsPerCharacter(const LineFormat& format);

// The time one character occupies the line; zero for a non-positive speed.
std::chrono::nanoseconds CharacterTime(int baud, const LineFormat& format);

// "8N2", "7E1", "8o2": data bits 5..8, parity N/E/O (either case), stop bits 1 or 2.
std::optional<LineFormat> ParseLineFormat(std::string_view text);

}  // namespace sim
