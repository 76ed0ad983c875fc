// The bytes of both protocols as the cash-register side of the cable sees them. Written here
// on their own, from the protocol's description, so that a mistake on the PC's side shows up
// as a mismatch instead of being shared by both ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim::wire {

// Link protocol: PC polls the register.
constexpr std::uint8_t kFill = 0xFF;
constexpr std::uint8_t kDc1 = 0x11;
constexpr std::uint8_t kDc3 = 0x13;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kDigitZero = 0x30;

// Request frame: 10 x FF, DC1 DC1, two ASCII digits (tens first), 10 x FF.
constexpr std::size_t kRequestLeadingFill = 10;
constexpr std::size_t kRequestTrailingFill = 10;
// Acknowledgement: ACK, 11 x FF, DC3 DC3, 15 x FF.
constexpr std::size_t kAckLeadingFill = 11;
constexpr std::size_t kAckTrailingFill = 15;
// Closing sequence: 9 x FF, DC3 DC3, 9 x FF.
constexpr std::size_t kClosingLeadingFill = 9;
constexpr std::size_t kClosingTrailingFill = 9;

// Scale protocol: the register asks the PC (playing the scale) for the weight.
constexpr std::array<std::uint8_t, 8> kWeightRequest = {0x00, 0x00, 0x02, 0x00,
                                                        0x00, 0x00, 0x00, 0x00};
constexpr std::size_t kWeightFieldLength = 6;
constexpr std::size_t kWeightPaddingLength = 11;
constexpr std::uint8_t kWeightPadding = 0x30;  // ASCII '0'
constexpr std::size_t kWeightReplyLength = kWeightFieldLength + kWeightPaddingLength;
// The weight text as typed: "123,456", the comma at the fourth place.
constexpr std::size_t kWeightTextLength = 7;
constexpr std::size_t kWeightCommaIndex = 3;

}  // namespace sim::wire
