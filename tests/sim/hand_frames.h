// The PC's frames, written out by hand for the tests from the protocol's tables, so that the
// simulator's own definitions are checked against an independent copy.
#pragma once

#include <cstdint>
#include <vector>

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Repeat(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// 10 x FF, 11 11, tens digit, units digit, 10 x FF.
inline Bytes RequestFrame(int number) {
  return Join({Repeat(10, 0xFF),
               {0x11, 0x11, static_cast<std::uint8_t>('0' + number / 10),
                static_cast<std::uint8_t>('0' + number % 10)},
               Repeat(10, 0xFF)});
}

// 06, 11 x FF, 13 13, 15 x FF.
inline Bytes Acknowledgement() {
  return Join({{0x06}, Repeat(11, 0xFF), {0x13, 0x13}, Repeat(15, 0xFF)});
}

// 9 x FF, 13 13, 9 x FF.
inline Bytes ClosingSequence() { return Join({Repeat(9, 0xFF), {0x13, 0x13}, Repeat(9, 0xFF)}); }

// The scale's weight request and the reply for 123,456.
inline const Bytes kWeightRequest = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
inline const Bytes kReplyFor123456 = Join({{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, Repeat(11, 0x30)});

}  // namespace simtest
