/*
 * Checks how a font face named in a design is replaced when it is not installed. NamesSerifFace
 * sorts names into serif and sans, and StandInFace picks a face with the help of a predicate that
 * says what is installed. The tests supply that predicate from plain lists, so the results do not
 * depend on the fonts of the machine.
 */
#include "face_fallback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using forms::detail::NamesSerifFace;
using forms::detail::StandInFace;

struct KindCase {
  const char* name;
  bool serif;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class FaceKindTest : public testing::TestWithParam<KindCase> {};

// Looking for "Serif" alone is not enough: "MS Sans Serif" contains it and is still a sans face.
// Case does not matter for "times new roman".
TEST_P(FaceKindTest, TellsSerifFromSans) {
  EXPECT_EQ(NamesSerifFace(GetParam().name), GetParam().serif);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceKindTest,
                         testing::Values(KindCase{"MS Sans Serif", false},
                                         KindCase{"Times New Roman", true},
                                         KindCase{"MS Serif", true}, KindCase{"Arial", false},
                                         KindCase{"times new roman", true},
                                         KindCase{"Microsoft Sans Serif", false}));

struct StandInCase {
  const char* designed;
  std::vector<std::string> installed;
  const char* expected;
};

void PrintTo(const StandInCase& c, std::ostream* out) {
  *out << c.designed << " with " << c.installed.size() << " faces installed";
}

class StandInFaceTest : public testing::TestWithParam<StandInCase> {};

TEST_P(StandInFaceTest, PrefersTheDesignedFaceThenTheMetricCompatibleOne) {
  const auto& installed = GetParam().installed;
  // Compares whole names with their case, so StandInFace must ask for a face exactly as the list
  // spells it.
  const auto isInstalled = [&installed](std::string_view face) {
    return std::find(installed.begin(), installed.end(), face) != installed.end();
  };
  EXPECT_EQ(StandInFace(GetParam().designed, isInstalled), GetParam().expected);
}

// The DejaVu faces come first, yet the Liberation ones are expected, so the order of this list
// does not decide the choice.
const std::vector<std::string> kDebianFaces = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans",
                                               "Liberation Serif"};

// A face of the wrong kind is never taken: with only "DejaVu Sans" installed, "Times New Roman"
// gives an empty name, as does an empty list.
INSTANTIATE_TEST_SUITE_P(
    Faces, StandInFaceTest,
    testing::Values(StandInCase{"MS Sans Serif", kDebianFaces, "Liberation Sans"},
                    StandInCase{"Times New Roman", kDebianFaces, "Liberation Serif"},
                    StandInCase{
                        "MS Sans Serif", {"MS Sans Serif", "Liberation Sans"}, "MS Sans Serif"},
                    StandInCase{"MS Sans Serif", {"DejaVu Serif", "DejaVu Sans"}, "DejaVu Sans"},
                    StandInCase{"Times New Roman", {"DejaVu Sans"}, ""},
                    StandInCase{"MS Sans Serif", {}, ""}));

}  // namespace
