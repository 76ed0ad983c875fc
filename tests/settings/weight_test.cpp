#include "weight.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace {

struct WeightCase {
  std::string_view text;
  std::string_view expected;
};

constexpr WeightCase kWeightCases[] = {
    // The examples of the settings file's description, as read with at most 7 characters.
    {"000,000", "000,000"},
    {"", "000,000"},
    {"12,5", "012,500"},
    {",5", "000,500"},
    {"7,", "007,000"},
    {"25,75", "025,750"},
    {"123,456", "123,456"},
    {"5", "000,000"},
    {"1234,5", "000,000"},
    {"1,2345", "000,000"},
    {"0012,50", "000,000"},
    {"1,2,3", "001,2,3"},
    {"ab,c", "0ab,c00"},
    // No comma at all.
    {"abc", "000,000"},
    {"1234567", "000,000"},
    // The comma's place: 4 is the last one kept.
    {"123,", "123,000"},
    {"1234,", "000,000"},
    {"12345,1", "000,000"},
    // Places after the comma: 3 is the most kept.
    {"1,234", "001,234"},
    {",1234", "000,000"},
    // Zeros in front only.
    {",123", "000,123"},
    // Zeros behind only.
    {"123,4", "123,400"},
    {",", "000,000"},
    // Only the first comma counts; spaces and other bytes stay.
    {",,", "000,,00"},
    {"1,,2", "001,,20"},
    {" 1,5", "0 1,500"},
    {"\xC0,\xC1",
     "00\xC0,\xC1"
     "00"},
};

TEST(NormalizeWeight, GivesThreePlacesCommaThreePlaces) {
  for (const WeightCase& row : kWeightCases) {
    SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\"");
    EXPECT_EQ(NormalizeWeight(row.text), row.expected);
  }
}

struct ReplacedCase {
  std::string_view text;
  bool replaced;
};

// Replaced is not the same as giving "000,000": ",", "0,0" and "000,000" give it by padding.
constexpr ReplacedCase kReplacedCases[] = {
    {"", true},        {"5", true},     {"1234,5", true}, {"1,2345", true},
    {"0012,50", true}, {",", false},    {"0,0", false},   {"000,000", false},
    {"1,2,3", false},  {"123,", false}, {",123", false},  {"ab,c", false},
};

TEST(WeightIsReplaced, SaysWhenTheTextGivesWayToZero) {
  for (const ReplacedCase& row : kReplacedCases) {
    SCOPED_TRACE(testing::Message() << "text \"" << row.text << "\"");
    EXPECT_EQ(WeightIsReplaced(row.text), row.replaced);
    if (row.replaced) {
      EXPECT_EQ(NormalizeWeight(row.text), "000,000");
    }
  }
}

}  // namespace

// Whatever the settings file holds, the text read is at most 7 bytes, and the result always has
// seven characters with its first comma in the fourth place.
TEST(NormalizeWeight, AnyTextOfUpToSevenBytesGetsTheForm) {
  constexpr std::size_t kMaxReadLength = 7;
  constexpr int kSamples = 20000;
  constexpr std::string_view kAlphabet = ",,,0123456789 a\xC0";
  std::mt19937 random(20240601);  // fixed seed: a failure can be repeated
  for (int sample = 0; sample < kSamples; ++sample) {
    std::string text(random() % (kMaxReadLength + 1), ' ');
    for (char& c : text) {
      c = kAlphabet[random() % kAlphabet.size()];
    }
    SCOPED_TRACE(testing::Message() << "text \"" << text << "\"");
    const std::string result = NormalizeWeight(text);
    ASSERT_EQ(result.size(), 7U);
    ASSERT_EQ(result.find(','), 3U);
  }
}
