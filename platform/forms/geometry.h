// Design geometry: pixels at 120 pixels per inch, scaled to the screen; anchored edges.
#pragma once

namespace forms {

// Which edges of a control keep their distance to the same edge of its parent.
struct TAnchors {
  bool Left = true;
  bool Top = true;
  bool Right = false;
  bool Bottom = false;
};

namespace detail {

inline constexpr double kDesignDpi = 120.0;

struct Bounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool operator==(const Bounds&) const = default;
};

// The screen's logical DPI over the design DPI; 1 for a screen that reports none.
double ScaleFactorForDpi(double logicalDpi);

// Design pixels to screen pixels with the given factor, rounded to the nearest pixel.
int ScalePixels(int designPixels, double scaleFactor);

// The bounds of a control after its parent grew by the given design pixels: an edge anchored
// on both sides stretches with the parent, one anchored only on the far side moves with it.
Bounds AnchoredBounds(const Bounds& bounds, const TAnchors& anchors, int widthChange,
                      int heightChange);

}  // namespace detail
}  // namespace forms
