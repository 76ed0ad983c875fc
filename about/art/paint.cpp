/*
 * Fills shapes known only through a yes-or-no test, and does the colour arithmetic. FillShape
 * clips the box to the raster, tests a 4 by 4 grid of points in each pixel and passes the share of
 * hits to Raster::Blend.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int kSamplesPerAxis = 4;

// Clamps before the narrowing cast, which would otherwise wrap 300 to 44.
std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

void FillShape(Raster& raster, const Box& box, Rgba colour, const InsideTest& inside) {
  const int left = std::max(box.left, 0);
  const int top = std::max(box.top, 0);
  const int right = std::min(box.right, raster.Width());
  const int bottom = std::min(box.bottom, raster.Height());
  constexpr double kStep = 1.0 / kSamplesPerAxis;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 on each axis; six hits give a coverage of
          // 6 / 16 = 0.375.
          if (inside(x + (sx + 0.5) * kStep, y + (sy + 0.5) * kStep)) ++hits;
        }
      }
      if (hits > 0) {
        raster.Blend(x, y, colour, hits / double(kSamplesPerAxis * kSamplesPerAxis));
      }
    }
  }
}

Rgba MixColour(Rgba a, Rgba b, double weight) {
  const double w = std::clamp(weight, 0.0, 1.0);
  return {Channel(a.r + (b.r - a.r) * w), Channel(a.g + (b.g - a.g) * w),
          Channel(a.b + (b.b - a.b) * w), Channel(a.a + (b.a - a.a) * w)};
}

Rgba Shade(Rgba colour, double factor) {
  return {Channel(colour.r * factor), Channel(colour.g * factor), Channel(colour.b * factor),
          colour.a};
}

}  // namespace art
