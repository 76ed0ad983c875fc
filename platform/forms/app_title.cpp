// The application title from the program file's name, in plain C++ for every backend.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "application.h"

namespace forms {
namespace {

constexpr char32_t kAsciiCapitalA = U'A';
constexpr char32_t kAsciiCapitalZ = U'Z';
constexpr char32_t kAsciiCaseOffset = 0x20;
constexpr char32_t kLatin1CapitalFirst = 0x00C0;
constexpr char32_t kLatin1CapitalLast = 0x00DE;
constexpr char32_t kLatin1Multiply = 0x00D7;
constexpr char32_t kCyrillicCapitalA = 0x0410;
constexpr char32_t kCyrillicCapitalYa = 0x042F;
constexpr char32_t kCyrillicCapitalIe = 0x0400;  // Ѐ ... Џ lower to ѐ ... џ
constexpr char32_t kCyrillicCapitalDzhe = 0x040F;
constexpr char32_t kCyrillicExtendedOffset = 0x50;

// The lower case of the capitals that program names use: ASCII, Latin-1 and Russian.
char32_t ToLower(char32_t c) {
  if (c >= kAsciiCapitalA && c <= kAsciiCapitalZ) return c + kAsciiCaseOffset;
  if (c >= kLatin1CapitalFirst && c <= kLatin1CapitalLast && c != kLatin1Multiply)
    return c + kAsciiCaseOffset;
  if (c >= kCyrillicCapitalA && c <= kCyrillicCapitalYa) return c + kAsciiCaseOffset;
  if (c >= kCyrillicCapitalIe && c <= kCyrillicCapitalDzhe) return c + kCyrillicExtendedOffset;
  return c;
}

// The length of the UTF-8 sequence that begins with lead (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Two-byte sequences are the only ones whose capitals are lowered; others stay as they are.
std::string LowerUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = std::min(SequenceLength(lead), text.size() - i);
    if (length == 1) {
      out.push_back(static_cast<char>(ToLower(lead)));
    } else if (length == 2) {
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      const char32_t lower = ToLower((char32_t{lead & 0x1Fu} << 6) | (trail & 0x3Fu));
      out.push_back(static_cast<char>(0xC0 | (lower >> 6)));
      out.push_back(static_cast<char>(0x80 | (lower & 0x3F)));
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string ApplicationTitleFromPath(std::string_view programPath) {
  // Both separators count, so a Windows path gives the same title on every platform.
  const std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name =
      slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  const std::size_t first =
      std::min(SequenceLength(static_cast<unsigned char>(name[0])), name.size());
  return std::string(name.substr(0, first)) + LowerUtf8(name.substr(first));
}

}  // namespace forms
