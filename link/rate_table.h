// The poll rates of the link test window: which timer interval each rate item sets at Start,
// and the interval that the random rate draws at every tick.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace linkrate {

constexpr int kRateCount = 15;
constexpr int kStepItemCount = 12;  // items 0..11: 25, 50, ... 300 ms
constexpr unsigned kStepMs = 25;
constexpr int kSlowIndex = 12;  // "500"
constexpr unsigned kSlowMs = 500;
constexpr int kRandomIndex = 13;      // "Случайная": every tick draws a new interval
constexpr int kContinuousIndex = 14;  // "Непрерывно"
constexpr unsigned kContinuousMs = 1;
constexpr unsigned kRandomSpanMs = 1000;  // random intervals run 1 .. kRandomSpanMs

// The interval that Start gives the poll timer for rate item index; nothing (the interval is
// left as it is) for the random rate and for an index outside the list.
constexpr std::optional<unsigned> StartInterval(int index) {
  if (index >= 0 && index < kStepItemCount) {
    return kStepMs * static_cast<unsigned>(index + 1);
  }
  if (index == kSlowIndex) return kSlowMs;
  if (index == kContinuousIndex) return kContinuousMs;
  return std::nullopt;
}

// The random rate's interval for a non-negative draw: 1 to kRandomSpanMs milliseconds.
constexpr unsigned RandomInterval(std::int32_t draw) {
  return static_cast<unsigned>(draw) % kRandomSpanMs + 1;
}

// A non-negative 31-bit draw, as the run-time library's generator gives them.
inline std::int32_t DrawNonNegative(std::mt19937& generator) {
  return static_cast<std::int32_t>(generator() >> 1);
}

}  // namespace linkrate
