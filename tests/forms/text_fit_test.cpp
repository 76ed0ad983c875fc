// The stretch at which a text fits its room, with measured widths played by simple rules.
#include "text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

using forms::detail::kDesignedStretch;
using forms::detail::kNarrowestStretch;
using forms::detail::StretchToFit;

// A text that is natural pixels wide at the designed stretch and scales with the stretch,
// the fraction of a pixel dropped (as glyph advances round) or counted in full.
std::function<int(int)> Scaling(int natural, bool roundsUp) {
  return [natural, roundsUp](int stretch) {
    const int scaled = natural * stretch;
    return scaled / 100 + (roundsUp && scaled % 100 != 0 ? 1 : 0);
  };
}

struct FitCase {
  std::string name;
  int natural;
  bool roundsUp;
  int room;
  int stretch;  // worked out by hand from the rule above
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

class StretchToFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(StretchToFitTest, IsTheWidestStretchThatFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(StretchToFit(c.room, Scaling(c.natural, c.roundsUp)), c.stretch);
}

INSTANTIATE_TEST_SUITE_P(
    TextFit, StretchToFitTest,
    testing::Values(FitCase{"FitsAsDesigned", 250, false, 263, 100},
                    FitCase{"FitsToThePixel", 263, false, 263, 100},
                    // 276 px in 263: 95 % gives 262.2, 96 % gives 264.96.
                    FitCase{"AnsweredMessageAt96Dpi", 276, false, 263, 95},
                    // 264 px in 263: 99 % gives 261.36, which fits; 100 % does not.
                    FitCase{"BadRequestMessageAt96Dpi", 264, false, 263, 99},
                    // Rounded up, 95 % of 276 is 263, still inside; 96 % is 265.
                    FitCase{"RoundedUpWidths", 276, true, 263, 95},
                    // 85 % of 310 is 263.5, so only the narrowest fits when rounded down.
                    FitCase{"JustFitsAtTheNarrowest", 310, false, 263, 85},
                    FitCase{"NothingFitsSoTheNarrowest", 400, false, 263, 85},
                    FitCase{"NoRoomAtAll", 100, false, 0, 85},
                    FitCase{"RoomBeforeTheLeftEdge", 100, false, -20, 85}),
    [](const auto& info) { return info.param.name; });

// Widths that do not follow the stretch evenly: one step below 96 %, as when the rounding of
// many glyphs flips at once. The guess from the ratio, 97 %, still overflows.
TEST(StretchToFit, NarrowsAGuessThatDoesNotFit) {
  const auto stepped = [](int stretch) { return stretch >= 96 ? 270 : 255; };
  EXPECT_EQ(StretchToFit(263, stepped), 95);
}

// The guess from the ratio, 87 %, is too cautious: it is widened to the last that fits.
TEST(StretchToFit, WidensAGuessThatLeavesRoom) {
  const auto late = [](int stretch) { return stretch >= 99 ? 300 : 262; };
  EXPECT_EQ(StretchToFit(263, late), 98);
}

TEST(StretchToFit, NeverMeasuresOutsideTheRange) {
  int lowest = kDesignedStretch;
  int highest = 0;
  const auto watched = [&](int stretch) {
    lowest = std::min(lowest, stretch);
    highest = std::max(highest, stretch);
    return 1000;
  };
  EXPECT_EQ(StretchToFit(10, watched), kNarrowestStretch);
  EXPECT_GE(lowest, kNarrowestStretch);
  EXPECT_LE(highest, kDesignedStretch);
}

}  // namespace
