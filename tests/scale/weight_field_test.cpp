// The weight field of the scale reply, from the control weight text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "case_name.h"
#include "scale_protocol.h"

namespace {

using scalewire::BuildWeightField;

struct WeightFieldCase {
  std::string text;
  std::array<std::uint8_t, 6> field;
};

std::ostream& operator<<(std::ostream& out, const WeightFieldCase& c) {
  return out << '"' << c.text << '"';
}

class WeightField : public testing::TestWithParam<WeightFieldCase> {};

TEST_P(WeightField, IsTheTextWithoutItsCommaReversed) {
  EXPECT_EQ(BuildWeightField(GetParam().text), GetParam().field);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scale, WeightField, testing::Values(
    WeightFieldCase{"123,456", {0x36, 0x35, 0x34, 0x33, 0x32, 0x31}},
    WeightFieldCase{"000,000", {0x30, 0x30, 0x30, 0x30, 0x30, 0x30}},
    WeightFieldCase{"090,050", {0x30, 0x35, 0x30, 0x30, 0x39, 0x30}},
    // Too short to have a comma: taken whole.
    WeightFieldCase{"", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    WeightFieldCase{"12", {0x32, 0x31, 0x00, 0x00, 0x00, 0x00}},
    WeightFieldCase{"123", {0x33, 0x32, 0x31, 0x00, 0x00, 0x00}},
    // The fourth character goes, whatever it is.
    WeightFieldCase{"1234", {0x33, 0x32, 0x31, 0x00, 0x00, 0x00}},
    WeightFieldCase{"12,34", {0x34, 0x2C, 0x32, 0x31, 0x00, 0x00}},
    // Blanks of an unfilled weight box are sent as they stand.
    WeightFieldCase{"  1,5 0", {0x30, 0x20, 0x35, 0x31, 0x20, 0x20}},
    // Bytes above 0x7F are sent as they stand too.
    WeightFieldCase{"\xC0\xC1\xC2,\xC3\xC4\xC5", {0xC5, 0xC4, 0xC3, 0xC2, 0xC1, 0xC0}},
    // Longer than the field: only its last six characters, still reversed.
    WeightFieldCase{"12345678", {0x38, 0x37, 0x36, 0x35, 0x33, 0x32}},
    WeightFieldCase{std::string(40, '9') + "654321", {0x31, 0x32, 0x33, 0x34, 0x35, 0x36}}),
[](const auto& info) { return testsupport::CaseName("Weight", info.param.text); });
// clang-format on

}  // namespace
