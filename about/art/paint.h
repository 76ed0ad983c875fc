// Anti-aliased filling of shapes given as inside-tests, and colour mixing.
#pragma once

#include <functional>

#include "raster.h"

namespace art {

struct Box {
  int left;
  int top;
  int right;   // exclusive
  int bottom;  // exclusive
};

// True when the point (in pixel units, pixel centres at .5) lies inside the shape.
using InsideTest = std::function<bool(double x, double y)>;

// Blends colour over every pixel of box by the share of its sub-samples inside the shape.
void FillShape(Raster& raster, const Box& box, Rgba colour, const InsideTest& inside);

// Linear mix of two colours, weight 0 gives a, 1 gives b.
Rgba MixColour(Rgba a, Rgba b, double weight);

// Multiplies the colour channels by factor, clamped to the channel range.
Rgba Shade(Rgba colour, double factor);

}  // namespace art
