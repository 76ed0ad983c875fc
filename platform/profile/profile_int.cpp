#include "profile_int.h"

#include <cstdint>

#include "profile_text.h"

namespace profile {

int ParseProfileInt(std::string_view text) {
  constexpr std::uint32_t kDecimalBase = 10;
  std::size_t position = 0;
  while (position < text.size() && IsProfileSpace(text[position])) {
    ++position;
  }
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  // Unsigned arithmetic wraps by definition, which is the overflow rule we want.
  std::uint32_t magnitude = 0;
  for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
    magnitude = magnitude * kDecimalBase + static_cast<std::uint32_t>(text[position] - '0');
  }
  const std::uint32_t value = negative ? 0U - magnitude : magnitude;
  // Conversion to a signed type is modulo 2^32 since C++20.
  return static_cast<std::int32_t>(value);
}

}  // namespace profile
