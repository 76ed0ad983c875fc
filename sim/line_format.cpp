/*
 * Adds up the bits of a character frame, scales them by the speed to nanoseconds, and parses the
 * three-character notation for such a frame.
 */
#include "line_format.h"

namespace sim {

namespace {
constexpr int kStartBits = 1;
constexpr int kMinDataBits = 5;
constexpr int kMaxDataBits = 8;
constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
}  // namespace

int BitsPerCharacter(const LineFormat& format) {
  const int parityBits = format.parity == Parity::None ? 0 : 1;
  return kStartBits + format.dataBits + parityBits + format.stopBits;
}

std::chrono::nanoseconds CharacterTime(int baud, const LineFormat& format) {
  if (baud <= 0) {
    return std::chrono::nanoseconds{0};
  }
  // The 64-bit constant keeps the product from overflowing int. 8N2 at 38400 gives 11 * 1000000000
  // / 38400 = 286458 ns, the fraction dropped.
  return std::chrono::nanoseconds{BitsPerCharacter(format) * kNanosecondsPerSecond / baud};
}

std::optional<LineFormat> ParseLineFormat(std::string_view text) {
  if (text.size() != 3) {
    return std::nullopt;
  }
  LineFormat format;
  // A non-digit lands outside 5..8 as well, for example 'A' - '0' = 17, so the range check rejects
  // it.
  format.dataBits = text[0] - '0';
  if (format.dataBits < kMinDataBits || format.dataBits > kMaxDataBits) {
    return std::nullopt;
  }
  switch (text[1]) {
    case 'N':
    case 'n':
      format.parity = Parity::None;
      break;
    case 'E':
    case 'e':
      format.parity = Parity::Even;
      break;
    case 'O':
    case 'o':
      format.parity = Parity::Odd;
      break;
    default:
      return std::nullopt;
  }
  if (text[2] != '1' && text[2] != '2') {
    return std::nullopt;
  }
  format.stopBits = text[2] - '0';
  return format;
}

}  // namespace sim
