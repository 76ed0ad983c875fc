/*
 * Draws the icon by filling rounded rectangles back to front on a transparent square. Geometry is
 * kept as fractions of the side, so one set of numbers serves each size. FillRounded gives
 * FillShape a pixel box and a test that scales sample points back to fractions for InsideRounded.
 * Later shapes cover earlier ones, so the order of calls is part of the drawing.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace art {
namespace {

constexpr Rgba kTileTop = {46, 110, 200};
constexpr Rgba kTileBottom = {20, 52, 120};
constexpr Rgba kBody = {232, 234, 238};
constexpr Rgba kBodyShadow = {150, 156, 170};
constexpr Rgba kDisplayFrame = {40, 44, 52};
constexpr Rgba kDisplay = {70, 220, 110};
constexpr Rgba kKey = {90, 98, 116};
constexpr Rgba kPaper = {255, 255, 255};

// Shapes in units of the icon's side (0 … 1).
struct UnitRect {
  double left;
  double top;
  double right;
  double bottom;
  double corner;  // radius of the rounded corners
};

constexpr UnitRect kTile = {0.03, 0.03, 0.97, 0.97, 0.18};
constexpr UnitRect kReceipt = {0.60, 0.12, 0.80, 0.50, 0.02};
constexpr UnitRect kReceiptLine1 = {0.63, 0.19, 0.77, 0.22, 0.0};
constexpr UnitRect kReceiptLine2 = {0.63, 0.27, 0.74, 0.30, 0.0};
constexpr UnitRect kReceiptLine3 = {0.63, 0.35, 0.77, 0.38, 0.0};
constexpr UnitRect kDisplayStand = {0.33, 0.40, 0.43, 0.48, 0.0};
constexpr UnitRect kDisplayBox = {0.20, 0.22, 0.56, 0.42, 0.04};
constexpr UnitRect kDisplayGlass = {0.24, 0.26, 0.52, 0.38, 0.02};
constexpr UnitRect kBodyBox = {0.14, 0.46, 0.86, 0.86, 0.06};
constexpr UnitRect kBodyFoot = {0.12, 0.80, 0.88, 0.90, 0.03};
constexpr int kKeyColumns = 4;
constexpr int kKeyRows = 3;
constexpr double kKeyLeft = 0.22;
constexpr double kKeyTop = 0.52;
constexpr double kKeyPitch = 0.15;
constexpr double kKeyPitchY = 0.085;
constexpr double kKeySize = 0.10;
constexpr double kKeySizeY = 0.055;

// Measures the distance to the rectangle shrunk by corner on each side, which rounds just the
// corners. The corner must be at most half of either side, or clamp gets a lower bound above its
// upper one.
bool InsideRounded(const UnitRect& r, double x, double y) {
  if (x < r.left || x > r.right || y < r.top || y > r.bottom) return false;
  const double cx = std::clamp(x, r.left + r.corner, r.right - r.corner);
  const double cy = std::clamp(y, r.top + r.corner, r.bottom - r.corner);
  return std::hypot(x - cx, y - cy) <= r.corner;
}

void FillRounded(Raster& icon, const UnitRect& r, Rgba colour) {
  const double side = icon.Width();
  // The box is widened because int() cuts fractions off: at side 32 the receipt spans 19.2 to
  // 25.6, and the box covers columns 18 to 26.
  FillShape(icon,
            {int(r.left * side) - 1, int(r.top * side) - 1, int(r.right * side) + 2,
             int(r.bottom * side) + 2},
            colour, [&](double x, double y) { return InsideRounded(r, x / side, y / side); });
}

}  // namespace

Raster DrawIcon(int size) {
  Raster icon(size, size, Rgba{0, 0, 0, 0});
  for (int y = 0; y < size; ++y) {
    const Rgba row = MixColour(kTileTop, kTileBottom, double(y) / size);
    // A box one row high lets each row of the tile have its own gradient colour.
    FillShape(icon, {0, y, size, y + 1}, row,
              [&](double x, double py) { return InsideRounded(kTile, x / size, py / size); });
  }
  // The receipt reaches down to 0.50 and the body starts at 0.46, so painting the body later makes
  // the paper seem to come out from behind it.
  FillRounded(icon, kReceipt, kPaper);
  for (const UnitRect& line : {kReceiptLine1, kReceiptLine2, kReceiptLine3}) {
    FillRounded(icon, line, kBodyShadow);
  }
  FillRounded(icon, kBodyFoot, kBodyShadow);
  FillRounded(icon, kBodyBox, kBody);
  FillRounded(icon, kDisplayStand, kDisplayFrame);
  FillRounded(icon, kDisplayBox, kDisplayFrame);
  FillRounded(icon, kDisplayGlass, kDisplay);
  for (int row = 0; row < kKeyRows; ++row) {
    for (int column = 0; column < kKeyColumns; ++column) {
      // The last column ends at 0.22 + 3 * 0.15 + 0.10 = 0.77, within the body's right edge of
      // 0.86.
      const double left = kKeyLeft + column * kKeyPitch;
      const double top = kKeyTop + row * kKeyPitchY;
      FillRounded(icon, {left, top, left + kKeySize, top + kKeySizeY, 0.01}, kKey);
    }
  }
  return icon;
}

}  // namespace art
