/*
 * Turns UTF-16 text of either byte order into single Windows-1251 bytes, so that the byte-wise
 * scanner can read it. The byte order mark decides: without one the result is nullopt and the
 * caller keeps the bytes it has. ASCII passes through unchanged, which keeps line ends, brackets
 * and '=' recognisable.
 */
#include "profile_unicode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace profile {

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char kUnmappable = '?';
constexpr char16_t kFirstNonAscii = 0x80;

// Windows-1251 from 0xC0 on is the Russian alphabet in order; below it a table.
constexpr char16_t kFirstCyrillicLetter = 0x0410;
constexpr char16_t kLastCyrillicLetter = 0x044F;
constexpr unsigned kFirstLetterByte = 0xC0;
// The index plus 0x80 is the byte: 0x20AC stands at index 8 and so becomes 0x88.
constexpr std::array<char16_t, 64> kUpperHalfBelowLetters{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char ToCp1251(char16_t unit) {
  if (unit < kFirstNonAscii) return static_cast<char>(unit);
  if (unit >= kFirstCyrillicLetter && unit <= kLastCyrillicLetter) {
    // The letters are consecutive in both encodings, so the offset carries over: 0x0430 is 0x20
    // past the first and gives 0xE0.
    return static_cast<char>(kFirstLetterByte + (unit - kFirstCyrillicLetter));
  }
  for (std::size_t index = 0; index < kUpperHalfBelowLetters.size(); ++index) {
    if (kUpperHalfBelowLetters[index] == unit) return static_cast<char>(kFirstNonAscii + index);
  }
  return kUnmappable;
}

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;

bool IsHighSurrogate(char16_t unit) {
  return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate;
}

}  // namespace

std::optional<std::string> DecodeUtf16Profile(std::string_view file) {
  const bool bigEndian = file.starts_with(kBigEndianMark);
  if (!bigEndian && !file.starts_with(kLittleEndianMark)) return std::nullopt;
  // Both marks are two bytes long, so one size serves for either. A file holding just the mark
  // gives an empty text, not nullopt.
  file.remove_prefix(kLittleEndianMark.size());
  std::string text;
  text.reserve(file.size() / 2);
  bool afterHighSurrogate = false;
  // Needs two bytes for each step; an odd byte at the end is dropped.
  for (std::size_t at = 0; at + 1 < file.size(); at += 2) {
    const auto first = static_cast<std::uint8_t>(file[at]);
    const auto second = static_cast<std::uint8_t>(file[at + 1]);
    // In little-endian order the bytes 0x10 0x04 make 0x0410.
    const auto unit =
        static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    // A surrogate pair is one character beyond the code page: one '?' for both halves.
    if (afterHighSurrogate && IsLowSurrogate(unit)) {
      afterHighSurrogate = false;
      continue;
    }
    // A half without its partner is in no range ToCp1251 knows and becomes a '?' of its own.
    afterHighSurrogate = IsHighSurrogate(unit);
    text.push_back(ToCp1251(unit));
  }
  return text;
}

}  // namespace profile
