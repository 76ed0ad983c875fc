// The plain colours of the designs.
#include <gtest/gtest.h>

#include "graphics.h"

namespace {

// Compares four named colours with their red, green and blue parts; clGreen is the half-bright
// 128, not 255.
TEST(ColorTest, PlainColoursHaveTheirDesignValues) {
  EXPECT_EQ(forms::TColor::clGreen, forms::ColorFromRgb(0, 128, 0));
  EXPECT_EQ(forms::TColor::clRed, forms::ColorFromRgb(255, 0, 0));
  EXPECT_EQ(forms::TColor::clYellow, forms::ColorFromRgb(255, 255, 0));
  EXPECT_EQ(forms::TColor::clBlue, forms::ColorFromRgb(0, 0, 255));
}

}  // namespace
