// The frames the PC must send, written out byte by byte as the protocol lists them. Kept apart
// from the code's own frame definitions, so that a wrong definition cannot pass for a right one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

// clang-format off
// 10 x FF, DC1 DC1, tens digit, units digit, 10 x FF.
inline Bytes RequestFrame(std::uint8_t tens, std::uint8_t units) {
  return {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0x11, 0x11,
          tens, units,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
}

// ACK, 11 x FF, DC3 DC3, 15 x FF.
inline const Bytes kAckFrame = {
    0x06,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x13, 0x13,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// 9 x FF, DC3 DC3, 9 x FF.
inline const Bytes kClosingFrame = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x13, 0x13,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// clang-format on

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// Register 1, the number used where the number does not matter.
inline const Bytes kRequestRegister1 = RequestFrame(0x30, 0x31);

}  // namespace linktest
