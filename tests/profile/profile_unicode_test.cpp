/*
 * Runs each row of one table through profile::DecodeUtf16Profile and compares the result with the
 * row's expected Windows-1251 bytes. The rows cover both byte orders, characters without a
 * Windows-1251 code, surrogates, a zero unit and an odd last byte. Rows expecting nullopt cover
 * input that must be refused because no UTF-16 mark opens it.
 */
#include "profile_unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct DecodeCase {
  std::string_view label;
  std::string_view file;
  // Empty means the input must be refused, which differs from an empty text: a file holding only
  // the mark decodes to "".
  std::optional<std::string_view> expected;
};

// Expected bytes from the Windows-1251 table of the code page's definition.
const DecodeCase kDecodeCases[] = {
    {"little-endian ASCII", "\xFF\xFE[\0P\0]\0\r\0\n\0"sv, "[P]\r\n"},
    {"big-endian ASCII", "\xFE\xFF\0[\0P\0]"sv, "[P]"},
    {"Russian letters", "\xFF\xFE\x12\x04\x35\x04\x41\x04"sv, "\xC2\xE5\xF1"},  // "Вес"
    {"letters below the alphabet", "\xFF\xFE\x01\x04\x51\x04\x16\x21\xAC\x20"sv,
     "\xA8\xB8\xB9\x88"},                                          // "Ёё№€"
    {"the unassigned code", "\xFF\xFE\x98\x00"sv, "\x98"},         // as Windows maps it
    {"beyond the code page", "\xFF\xFE\xE5\x65\x41\x00"sv, "?A"},  // "日A"
    {"a surrogate pair is one character", "\xFF\xFE\x3D\xD8\x00\xDE\x41\x00"sv, "?A"},
    {"a lone low surrogate", "\xFF\xFE\x00\xDE"sv, "?"},
    {"a zero unit stays", "\xFF\xFE\x41\x00\x00\x00\x42\x00"sv, "A\0B"sv},
    {"a last odd byte is dropped", "\xFF\xFE\x41\x00\x42"sv, "A"},
    {"only the mark", "\xFF\xFE"sv, ""},
    {"no mark", "[\0P\0]\0"sv, std::nullopt},
    {"UTF-8 mark", "\xEF\xBB\xBF[P]"sv, std::nullopt},
    {"empty", ""sv, std::nullopt},
};

TEST(DecodeUtf16Profile, GivesTheTextInWindows1251) {
  for (const DecodeCase& row : kDecodeCases) {
    SCOPED_TRACE(row.label);
    const std::optional<std::string> decoded = profile::DecodeUtf16Profile(row.file);
    if (row.expected) {
      // Comparing whole optionals makes a refused input fail as a mismatch instead of
      // dereferencing an empty result.
      EXPECT_EQ(decoded, std::optional<std::string>(*row.expected));
    } else {
      EXPECT_EQ(decoded, std::nullopt);
    }
  }
}

}  // namespace
