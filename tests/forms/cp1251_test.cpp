/*
 * Feeds byte strings in Windows code page 1251 to forms::DecodeCp1251 and compares the results
 * with the expected UTF-8 text.
 */
#include "cp1251.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* name;
  // A std::string and not a C string, because the EmbeddedNul case has a zero as the second of its
  // three bytes and would otherwise end after the first.
  std::string bytes;
  std::string utf8;
};

class DecodeCp1251Test : public testing::TestWithParam<DecodeCase> {};

// One input byte can become several: \xC0 gives two bytes and \x88 three. The unassigned \x98 is
// kept as U+0098, the bytes C2 98, and is neither dropped nor replaced.
TEST_P(DecodeCp1251Test, DecodesEachByte) {
  EXPECT_EQ(forms::DecodeCp1251(GetParam().bytes), GetParam().utf8);
}

// Expected texts are the code page's published characters, written as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    CodePage, DecodeCp1251Test,
    testing::Values(DecodeCase{"Empty", "", ""}, DecodeCase{"AsciiDigits", "123456", "123456"},
                    DecodeCase{"CapitalA", "\xC0", "А"}, DecodeCase{"SmallYa", "\xFF", "я"},
                    DecodeCase{"CapitalYo", "\xA8", "Ё"}, DecodeCase{"SmallYo", "\xB8", "ё"},
                    DecodeCase{"Euro", "\x88", "€"}, DecodeCase{"Numero", "\xB9", "№"},
                    DecodeCase{"Unassigned", "\x98", "\xC2\x98"},
                    DecodeCase{"Word", "\xCA\xE0\xF1\xF1\xE0", "Касса"},
                    DecodeCase{"EmbeddedNul",
                               std::string("1\0"
                                           "2",
                                           3),
                               std::string("1\0"
                                           "2",
                                           3)},
                    DecodeCase{"Mixed",
                               "ID \xB9"
                               "7",
                               "ID №7"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
