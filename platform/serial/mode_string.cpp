// Parsing of mode strings in the Windows syntax: "COM2:38400,N,8,2" or "4800,E,8,2".
//
// Every one of the four fields must be present and valid. An empty speed field
// ("COM1:,N,8,2") is refused, as the Windows parser refuses it: there is no default speed
// to fall back on, so the caller's record keeps the speed it had. A fifth (handshake) field
// is refused too: the system names no handshake, and the record has no way to carry one.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "serial_port.h"

namespace serial {

namespace {

constexpr char kNameSeparator = ':';
constexpr char kFieldSeparator = ',';
constexpr std::size_t kFieldCount = 4;
constexpr std::uint8_t kFewestDataBits = 5;
constexpr std::uint8_t kMostDataBits = 8;
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A positive decimal number that fits the record's 32-bit speed.
std::optional<std::uint32_t> ParseSpeed(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) {
      return std::nullopt;
    }
  }
  if (value == 0) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<ParityMode> ParseParity(std::string_view text) {
  if (text.size() != 1) {
    return std::nullopt;
  }
  switch (text.front()) {
    case 'N':
    case 'n':
      return ParityMode::None;
    case 'E':
    case 'e':
      return ParityMode::Even;
    case 'O':
    case 'o':
      return ParityMode::Odd;
    case 'M':
    case 'm':
      return ParityMode::Mark;
    case 'S':
    case 's':
      return ParityMode::Space;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint8_t> ParseDataBits(std::string_view text) {
  if (text.size() != 1 || text.front() < '0' + kFewestDataBits ||
      text.front() > '0' + kMostDataBits) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(text.front() - '0');
}

std::optional<StopBitsMode> ParseStopBits(std::string_view text) {
  if (text == "1") {
    return StopBitsMode::One;
  }
  if (text == "1.5") {
    return StopBitsMode::OnePointFive;
  }
  if (text == "2") {
    return StopBitsMode::Two;
  }
  return std::nullopt;
}

// Skips a leading device name ("COM2:"); nullopt when the name part is malformed.
std::optional<std::string_view> SkipDeviceName(std::string_view mode) {
  const auto colon = mode.find(kNameSeparator);
  if (colon == std::string_view::npos) {
    return mode;
  }
  const std::string_view name = Trim(mode.substr(0, colon));
  if (name.empty() || name.find(kFieldSeparator) != std::string_view::npos) {
    return std::nullopt;
  }
  return mode.substr(colon + 1);
}

}  // namespace

bool BuildCommDCB(std::string_view mode, DCB& dcb) {
  const auto settings = SkipDeviceName(mode);
  if (!settings) {
    return false;
  }

  std::string_view fields[kFieldCount];
  std::string_view rest = *settings;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto comma = rest.find(kFieldSeparator);
    const bool last = i + 1 == kFieldCount;
    if (last != (comma == std::string_view::npos)) {
      return false;  // too few or too many fields
    }
    fields[i] = Trim(rest.substr(0, comma));
    rest = last ? std::string_view{} : rest.substr(comma + 1);
  }

  const auto speed = ParseSpeed(fields[0]);
  const auto parity = ParseParity(fields[1]);
  const auto dataBits = ParseDataBits(fields[2]);
  const auto stopBits = ParseStopBits(fields[3]);
  if (!speed || !parity || !dataBits || !stopBits) {
    return false;
  }

  dcb.BaudRate = *speed;
  dcb.Parity = *parity;
  dcb.ByteSize = *dataBits;
  dcb.StopBits = *stopBits;
  dcb.fOutX = false;
  dcb.fInX = false;
  dcb.fOutxCtsFlow = false;
  dcb.fOutxDsrFlow = false;
  dcb.fDtrControl = DtrControl::Enable;
  dcb.fRtsControl = RtsControl::Enable;
  return true;
}

}  // namespace serial
