// The decorative picture of the About window: a mountain lake at sunset, drawn from fixed
// seeds so every build makes the same picture.
#pragma once

#include "raster.h"

namespace art {

constexpr int kLandscapeWidth = 422;
constexpr int kLandscapeHeight = 193;

Raster DrawLandscape();

}  // namespace art
