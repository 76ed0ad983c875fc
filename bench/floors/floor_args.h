// The command line of the floor programs: a few positional numbers and words.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace bench {

// A non-negative decimal number that is all of text, at most limit.
inline std::optional<int> ArgNumber(std::string_view text, int limit) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > limit) {
    return std::nullopt;
  }
  return value;
}

}  // namespace bench
