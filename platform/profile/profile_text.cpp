/*
 * Tests and trims text in place: the views returned by trimming and unquoting point into the
 * caller's characters, so they are valid only as long as that text is.
 */
#include "profile_text.h"

#include <algorithm>

namespace profile {

namespace {

char FoldAsciiCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool IsProfileSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimProfileSpace(std::string_view text) {
  while (!text.empty() && IsProfileSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsProfileSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldAsciiCase(x) == FoldAsciiCase(y); });
}

std::string_view Unquote(std::string_view text) {
  constexpr std::size_t kQuotePairLength = 2;
  // The length test keeps a lone quote from serving as both ends: a single " stays as it is, ""
  // becomes empty, and 'a" keeps its unmatched quotes.
  if (text.size() >= kQuotePairLength && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - kQuotePairLength);
  }
  return text;
}

}  // namespace profile
