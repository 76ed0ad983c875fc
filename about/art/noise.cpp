/*
 * Turns coordinates and a seed into repeatable pseudo-random values. LatticeValue hashes one grid
 * point, SmoothNoise blends the four points around a position, and FractalNoise sums ever finer
 * layers of that. No state is kept, so calls can come in any order.
 */
#include "noise.h"

#include <cmath>

namespace art {
namespace {

// Mixing constants of a well-known 32-bit integer hash (lowbias32).
constexpr std::uint32_t kHashMultiplier1 = 0x7FEB352D;
constexpr std::uint32_t kHashMultiplier2 = 0x846CA68B;
constexpr std::uint32_t kRowStep = 0x9E3779B9;
constexpr double kUnitScale = 1.0 / 4294967296.0;

std::uint32_t Hash(std::uint32_t value) {
  value ^= value >> 16;
  value *= kHashMultiplier1;
  value ^= value >> 15;
  value *= kHashMultiplier2;
  value ^= value >> 16;
  return value;
}

double Fade(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // Hashing y before x is mixed in keeps (1, 2) and (2, 1) from sharing a value by symmetry.
  const std::uint32_t mixed =
      Hash(static_cast<std::uint32_t>(x) ^ Hash(static_cast<std::uint32_t>(y) * kRowStep ^ seed));
  return mixed * kUnitScale;
}

double SmoothNoise(double x, double y, std::uint32_t seed) {
  // Floor, unlike a cast, also works below zero: -0.25 lies in cell -1 at offset 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const double tx = Fade(x - fx);
  const double ty = Fade(y - fy);
  const double top = LatticeValue(ix, iy, seed) +
                     (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * tx;
  const double bottom = LatticeValue(ix, iy + 1, seed) +
                        (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double FractalNoise(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0.0;
  double weight = 0.5;
  double total = 0.0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * SmoothNoise(x, y, seed + static_cast<std::uint32_t>(octave));
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  // Dividing by the weights used keeps the range for any octave count; three octaves total 0.875.
  return total > 0.0 ? sum / total : 0.0;
}

}  // namespace art
