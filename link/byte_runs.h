// Frames defined as runs of equal bytes, expanded at compile time, so that each frame reads
// like its table and its length is checked where it is defined.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace linkwire {

struct ByteRun {
  std::size_t Count;
  std::uint8_t Value;
};

template <std::size_t RunCount>
constexpr std::size_t FrameLength(const std::array<ByteRun, RunCount>& runs) {
  std::size_t length = 0;
  for (const ByteRun& run : runs) {
    length += run.Count;
  }
  return length;
}

template <std::size_t Length, std::size_t RunCount>
constexpr std::array<std::uint8_t, Length> ExpandRuns(const std::array<ByteRun, RunCount>& runs) {
  static_assert(Length > 0);
  std::array<std::uint8_t, Length> frame{};
  std::size_t position = 0;
  for (const ByteRun& run : runs) {
    for (std::size_t i = 0; i < run.Count; ++i) {
      frame[position++] = run.Value;
    }
  }
  return frame;
}

}  // namespace linkwire
