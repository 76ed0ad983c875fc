// The scale protocol's wire format and port settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scale_protocol.h"

namespace scalewire {

// WeightRequest, register to PC, by position.
constexpr std::size_t kRequestLength = 8;
constexpr std::array<std::uint8_t, kRequestLength> kWeightRequest{0x00, 0x00, 0x02, 0x00,
                                                                  0x00, 0x00, 0x00, 0x00};
constexpr std::size_t kFirstReadLength = 1;
constexpr std::size_t kSecondReadLength = kRequestLength - kFirstReadLength;

// WeightReply, PC to register: the weight field, then eleven ASCII '0', in two writes.
constexpr std::size_t kWeightFieldLength = 6;
constexpr std::uint8_t kFieldPadding = 0x00;
constexpr std::size_t kCommaPosition = 3;  // the fourth character of "000,000"
constexpr std::uint8_t kAsciiZero = 0x30;
constexpr std::size_t kZeroTailLength = 11;
constexpr auto kZeroTail = [] {
  std::array<std::uint8_t, kZeroTailLength> tail{};
  tail.fill(kAsciiZero);
  return tail;
}();

// At every open the buffer starts as 01 02 ... 09 and zeros, so that the first request of a
// run is recognised only when all eight of its bytes arrive.
constexpr std::size_t kCountingPrefixLength = 9;
constexpr auto kInitialRequestBuffer = [] {
  TRequestBuffer buffer{};
  for (std::size_t i = 0; i < kCountingPrefixLength; ++i) {
    buffer[i] = static_cast<std::uint8_t>(i + 1);
  }
  return buffer;
}();
static_assert(kRequestLength <= std::tuple_size_v<TRequestBuffer>);

// Line settings after "COMn:", fixed: 4800 bit/s, even parity, 8 data bits, 2 stop bits.
constexpr std::string_view kLineSettings = "4800,E,8,2";

}  // namespace scalewire
