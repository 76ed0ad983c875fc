/*
 * Scales design pixels to the screen and moves or stretches a control's bounds when its parent
 * changes size, in plain functions that keep no state.
 */
#include "geometry.h"

#include <cmath>

namespace forms::detail {

double ScaleFactorForDpi(double logicalDpi) {
  return logicalDpi > 0.0 ? logicalDpi / kDesignDpi : 1.0;
}

int ScalePixels(int designPixels, double scaleFactor) {
  return static_cast<int>(std::lround(designPixels * scaleFactor));
}

Bounds AnchoredBounds(const Bounds& bounds, const TAnchors& anchors, int widthChange,
                      int heightChange) {
  Bounds result = bounds;
  // Right alone moves the control: with widthChange 20, Left 10 becomes 30 and Width stays.
  if (anchors.Right) {
    if (anchors.Left) {
      result.Width += widthChange;
    } else {
      result.Left += widthChange;
    }
  }
  if (anchors.Bottom) {
    if (anchors.Top) {
      result.Height += heightChange;
    } else {
      result.Top += heightChange;
    }
  }
  return result;
}

}  // namespace forms::detail
