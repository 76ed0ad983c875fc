/*
 * Paints a landscape in layers from back to front, each covering part of what earlier ones left.
 * Sky, mountains and hills fill the rows above the water line; the lake is then computed from
 * those finished pixels, so it has to come after them. The shore and its trees come last and
 * therefore cast no reflection. Rows count downwards, so a smaller ridge value means a higher
 * ridge. Shapes depend only on coordinates and fixed seeds, which lets the ridge functions be
 * asked again for the same column.
 */
#include "landscape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "noise.h"
#include "paint.h"

namespace art {
namespace {

constexpr int kWaterLine = 128;  // the lake's far shore; everything below mirrors the scene

constexpr Rgba kSkyTop = {38, 72, 150};
constexpr Rgba kSkyMiddle = {150, 160, 205};
constexpr Rgba kSkyHorizon = {252, 200, 140};
constexpr double kSkyMiddleAt = 0.6;
constexpr Rgba kSunGlow = {255, 220, 150};
constexpr Rgba kSunDisc = {255, 246, 215};
constexpr double kSunX = 310.0;
constexpr double kSunY = 92.0;
constexpr double kSunRadius = 13.0;
constexpr double kGlowReach = 45.0;
constexpr double kGlowStrength = 0.6;

constexpr Rgba kCloud = {255, 236, 226};
constexpr int kCloudFloor = 80;
constexpr double kCloudThreshold = 0.55;

constexpr Rgba kFarRock = {95, 105, 150};
constexpr Rgba kHaze = {196, 172, 172};
constexpr Rgba kSnow = {236, 236, 246};
constexpr double kFarRidgeBase = 110.0;
constexpr double kFarRidgeSpan = 62.0;
constexpr double kSnowLine = 84.0;

constexpr Rgba kHill = {48, 86, 58};
constexpr double kHillTop = 100.0;
constexpr double kHillSpan = 22.0;

constexpr Rgba kFir = {24, 52, 34};
constexpr Rgba kTrunk = {58, 40, 28};
constexpr Rgba kGrass = {62, 92, 44};
constexpr Rgba kWater = {28, 58, 92};
constexpr Rgba kGlitter = {255, 238, 200};

constexpr std::uint32_t kCloudSeed = 11;
constexpr std::uint32_t kFarRidgeSeed = 21;
constexpr std::uint32_t kHillSeed = 31;
constexpr std::uint32_t kRippleSeed = 41;
constexpr std::uint32_t kGlitterSeed = 51;
constexpr std::uint32_t kShoreSeed = 61;
constexpr std::uint32_t kTreeSeed = 71;

// Value noise gathers around its middle; stretching it gives distinct peaks and saddles.
double FarRidge(double x) {
  // Noise up to 0.3 gives no lift and from 0.7 full lift. The cubic below eases both ends: noise
  // 0.5 gives lift 0.5, which stays 0.5, so the ridge is at 110 - 31 = 79 plus up to 3 rows of
  // roughness. The ridge thus stays between rows 48 and 113, above the water line.
  const double lift =
      std::clamp((FractalNoise(x / 110.0, 0.5, kFarRidgeSeed, 5) - 0.3) / 0.4, 0.0, 1.0);
  const double rough = SmoothNoise(x / 7.0, 2.5, kFarRidgeSeed + 1);
  return kFarRidgeBase - kFarRidgeSpan * lift * lift * (3.0 - 2.0 * lift) + 3.0 * rough;
}

// The result lies between rows 100 and 122, so the hills always leave a strip of land above the
// lake.
double HillRidge(double x) {
  return kHillTop + kHillSpan * FractalNoise(x / 70.0 + 10.0, 1.5, kHillSeed, 4);
}

// The left bank in the foreground; it falls below the picture towards the right.
double ShoreLine(double x) {
  // The slope alone adds 33 rows at x = 275, which puts the shore at row 193 or lower from there
  // on, outside a picture 193 rows high.
  return 160.0 + 25.0 * FractalNoise(x / 50.0, 3.0, kShoreSeed, 3) + x * 0.12;
}

// Share of the pixel in row y that lies below a ridge at height ridge.
double BelowRidge(int y, double ridge) { return std::clamp(y + 1.0 - ridge, 0.0, 1.0); }

void PaintSky(Raster& picture) {
  for (int y = 0; y < kWaterLine; ++y) {
    const double t = double(y) / kWaterLine;
    const Rgba base = t < kSkyMiddleAt ? MixColour(kSkyTop, kSkyMiddle, t / kSkyMiddleAt)
                                       : MixColour(kSkyMiddle, kSkyHorizon,
                                                   (t - kSkyMiddleAt) / (1 - kSkyMiddleAt));
    for (int x = 0; x < picture.Width(); ++x) {
      const double distance = std::hypot(x - kSunX, y - kSunY);
      // The glow fades with distance from the sun: 0.6 at its centre, about 0.22 at 45 pixels.
      // This assignment replaces the pixel outright, so the sky has to be the first layer.
      picture.At(x, y) =
          MixColour(base, kSunGlow, kGlowStrength * std::exp(-distance / kGlowReach));
    }
  }
  FillShape(picture,
            {int(kSunX - kSunRadius) - 1, int(kSunY - kSunRadius) - 1, int(kSunX + kSunRadius) + 2,
             int(kSunY + kSunRadius) + 2},
            kSunDisc,
            [](double x, double y) { return std::hypot(x - kSunX, y - kSunY) < kSunRadius; });
  for (int y = 0; y < kCloudFloor; ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const double n = FractalNoise(x / 60.0, y / 18.0, kCloudSeed, 4);
      // Noise of 0.55 or less leaves clear sky and 0.8 or more gives full density. The factor in
      // the blend then thins the clouds downwards, to half at row 40 and nothing at row 80.
      const double density = std::clamp((n - kCloudThreshold) * 4.0, 0.0, 1.0);
      picture.Blend(x, y, kCloud, density * (1.0 - double(y) / kCloudFloor));
    }
  }
}

void PaintFarMountains(Raster& picture) {
  for (int x = 0; x < picture.Width(); ++x) {
    const double ridge = FarRidge(x + 0.5);
    // Slopes that fall away to the right face the low sun and catch more light.
    const double slope = (FarRidge(x + 3.5) - FarRidge(x - 2.5)) / 6.0;
    const double light = 0.9 + 0.22 * std::clamp(slope, -1.0, 1.0);
    // Higher ridges carry deeper snow: a ridge at row 64 gets 12 rows plus up to 4 of noise. Below
    // about row 91 the sum is negative and the rock stays bare.
    const double snowDepth =
        (kSnowLine - ridge) * 0.6 + 4.0 * SmoothNoise(x / 6.0, 0.0, kFarRidgeSeed + 100);
    for (int y = int(ridge); y < kWaterLine; ++y) {
      const double depth = (y - ridge) / std::max(1.0, kWaterLine - ridge);
      Rgba rock = Shade(MixColour(kFarRock, kHaze, 0.55 * depth), light);
      if (y < ridge + snowDepth) rock = Shade(kSnow, light);
      picture.Blend(x, y, rock, BelowRidge(y, ridge));
    }
  }
}

// The foot stands at row base and the tree grows upwards by height. The trunk is painted first so
// that the lowest tier hides its upper half.
void PaintFir(Raster& picture, double x, double base, double height, Rgba colour) {
  const double halfWidth = height * 0.23;
  const double trunk = height * 0.12;
  FillShape(picture, {int(x - trunk), int(base - trunk * 2), int(x + trunk) + 1, int(base) + 1},
            kTrunk, [&](double px, double py) {
              return std::abs(px - x) < trunk * 0.4 && py > base - trunk * 2 && py < base;
            });
  // Three tiers, each narrower and higher, overlapping like the branches of a spruce.
  constexpr std::array<double, 3> kTierTop = {0.35, 0.15, 0.0};
  constexpr std::array<double, 3> kTierBottom = {1.0, 0.72, 0.45};
  constexpr std::array<double, 3> kTierWidth = {1.0, 0.8, 0.6};
  const double top = base - height;
  for (std::size_t tier = 0; tier < kTierTop.size(); ++tier) {
    const double tierTop = top + height * kTierTop[tier];
    // As shares of the height, the tiers span 0.35 to 0.88, 0.15 to 0.60 and 0 to 0.33, so
    // neighbours overlap. Ending each tier early by the trunk measure leaves the last 0.12 of the
    // trunk visible.
    const double tierBottom = top + height * kTierBottom[tier] - trunk;
    const double tierWidth = halfWidth * kTierWidth[tier];
    FillShape(
        picture,
        {int(x - tierWidth) - 1, int(tierTop) - 1, int(x + tierWidth) + 2, int(tierBottom) + 2},
        colour, [=](double px, double py) {
          if (py < tierTop || py > tierBottom) return false;
          // A triangle: the half width grows from zero at the tier's top to tierWidth at its
          // bottom.
          return std::abs(px - x) <= tierWidth * (py - tierTop) / (tierBottom - tierTop);
        });
  }
}

void PaintHills(Raster& picture) {
  for (int x = 0; x < picture.Width(); ++x) {
    const double ridge = HillRidge(x + 0.5);
    for (int y = int(ridge); y < kWaterLine; ++y) {
      const double depth = (y - ridge) / std::max(1.0, kWaterLine - ridge);
      picture.Blend(x, y, Shade(kHill, 1.05 - 0.3 * depth), BelowRidge(y, ridge));
    }
  }
  // A loose row of firs along the hill crest, thinned out by noise.
  constexpr double kTreeSpacing = 7.0;
  for (double x = 4.0; x < picture.Width(); x += kTreeSpacing) {
    // The second argument separates the draws for one tree: 0 decides whether it stands, 1 shifts
    // it by up to 2 pixels either way, 2 sets a height from 7 to 16.
    const double chance = LatticeValue(int(x), 0, kTreeSeed);
    if (chance < 0.35) continue;
    const double jitter = (LatticeValue(int(x), 1, kTreeSeed) - 0.5) * 4.0;
    const double height = 7.0 + 9.0 * LatticeValue(int(x), 2, kTreeSeed);
    // The crest is asked again at the shifted position, so the tree follows the slope; 3 rows
    // further down its foot sinks into the hill.
    PaintFir(picture, x + jitter, HillRidge(x + jitter) + 3.0, height, Shade(kFir, 1.15));
  }
}

void PaintLake(Raster& picture) {
  const int height = picture.Height();
  for (int y = kWaterLine; y < height; ++y) {
    const double depth = double(y - kWaterLine) / (height - kWaterLine);
    // Row 128 reflects row 127 and row 192 reflects row 63. The source is always above the water
    // line, so the loop never reads a pixel it has already changed.
    const int mirrored = std::max(0, 2 * kWaterLine - y - 1);
    for (int x = 0; x < picture.Width(); ++x) {
      // The sideways shift grows from at most 0.8 pixels at the far shore to nearly 3.8 at the
      // bottom; the clamp below keeps the source column inside the picture.
      const double ripple = (0.8 + 3.0 * depth) *
                            std::sin(y * 0.9 + 3.0 * SmoothNoise(x / 25.0, y / 3.0, kRippleSeed));
      const int sourceX = std::clamp(int(std::lround(x + ripple)), 0, picture.Width() - 1);
      Rgba water = MixColour(picture.At(sourceX, mirrored), kWater, 0.35 + 0.35 * depth);
      // The sun's path on the water: short bright dashes that thin out sideways.
      const double path = std::exp(-std::abs(x - kSunX) / (10.0 + 40.0 * depth));
      const double sparkle = SmoothNoise(x / 3.0, y * 1.3, kGlitterSeed);
      // Only noise above 0.72 sparkles, scaled so that 0.86 gives half of the path's strength.
      if (sparkle > 0.72) water = MixColour(water, kGlitter, path * (sparkle - 0.72) / 0.28);
      picture.At(x, y) = water;
    }
  }
}

void PaintShore(Raster& picture) {
  for (int x = 0; x < picture.Width(); ++x) {
    const double shore = ShoreLine(x + 0.5);
    for (int y = std::max(0, int(shore)); y < picture.Height(); ++y) {
      const double texture = 0.85 + 0.3 * SmoothNoise(x / 2.0, y / 1.5, kShoreSeed + 1);
      // The grass darkens with distance from the shore line, by up to 35 % at 30 rows, and stays
      // at that level further down.
      const double depth = (y - shore) / 30.0;
      picture.Blend(x, y, Shade(kGrass, texture * (1.0 - 0.35 * std::min(depth, 1.0))),
                    BelowRidge(y, shore));
    }
  }
  struct Tree {
    double x;
    double height;
  };
  constexpr std::array<Tree, 4> kBankTrees = {{{22, 62}, {41, 48}, {63, 55}, {92, 38}}};
  for (const Tree& tree : kBankTrees) {
    PaintFir(picture, tree.x, ShoreLine(tree.x) + 4.0, tree.height, kFir);
  }
}

}  // namespace

Raster DrawLandscape() {
  Raster picture(kLandscapeWidth, kLandscapeHeight);
  PaintSky(picture);
  PaintFarMountains(picture);
  PaintHills(picture);
  PaintLake(picture);
  PaintShore(picture);
  return picture;
}

}  // namespace art
