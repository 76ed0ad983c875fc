// Smooth deterministic value noise for ridgelines, clouds and ripples.
#pragma once

#include <cstdint>

namespace art {

// A value in [0, 1) for an integer lattice point; the same inputs give the same value.
double LatticeValue(std::int32_t x, std::int32_t y, std::uint32_t seed);

// Value noise in [0, 1), smoothly interpolated between lattice points.
double SmoothNoise(double x, double y, std::uint32_t seed);

// Sum of octaves of SmoothNoise, each twice as fine and half as strong; result in [0, 1).
double FractalNoise(double x, double y, std::uint32_t seed, int octaves);

}  // namespace art
