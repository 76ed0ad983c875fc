// Names of parameterised cases made from what a case holds, so that ctest lists the same
// readable name on every run (ctest -R and --rerun-failed depend on it). GoogleTest accepts
// only letters, digits and '_' in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

// Letters and digits as they stand; every run of other ASCII characters as one '_', none at
// either end; a byte above 0x7F as 'x' and two hex digits. "Empty" for a text that leaves none.
inline std::string CaseName(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  bool separate = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z');
    if (!alnum && byte < 0x80) {
      separate = !name.empty();
      continue;
    }
    if (separate) name += '_';
    separate = false;
    if (alnum) {
      name += c;
    } else {
      name += 'x';
      name += kHex[byte >> 4];
      name += kHex[byte & 0x0F];
    }
  }
  return name.empty() ? "Empty" : name;
}

// A number as a name: 25 gives "25", -5 gives "Minus5".
inline std::string CaseName(std::int64_t number) {
  if (number >= 0) return std::to_string(number);
  return std::string("Minus").append(std::to_string(0 - static_cast<std::uint64_t>(number)));
}

// A number behind a word: ("Register", 16) gives "Register16".
inline std::string CaseName(std::string_view prefix, std::int64_t number) {
  return std::string(prefix).append(CaseName(number));
}

// A text behind a word: ("Weight", "12,5") gives "Weight_12_5".
inline std::string CaseName(std::string_view prefix, std::string_view text) {
  return std::string(prefix).append("_").append(CaseName(text));
}

}  // namespace testsupport
