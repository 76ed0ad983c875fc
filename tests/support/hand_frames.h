// The frames of both protocols, written out by hand, row by row, from the wire-format tables of
// the link and the scale protocol. Known answers: they share nothing with the frame definitions
// of link/, scale/ or the simulator, so that a wrong definition cannot pass for a right one.
#pragma once

#include <cstdint>

#include "bytes.h"

namespace testsupport {

// Link protocol, "Request frame", PC to register, 24 bytes: 10 x 0xFF; DC1 DC1; the register
// number as two ASCII digits, tens first (0x30 0x30 for register 0 … 0x31 0x36 for 16); 10 x 0xFF.
inline Bytes RequestFrame(std::uint8_t tens, std::uint8_t units) {
  return Join({Repeat(10, 0xFF), {0x11, 0x11}, {tens, units}, Repeat(10, 0xFF)});
}
inline Bytes RequestFrame(int registerNumber) {
  return RequestFrame(static_cast<std::uint8_t>('0' + registerNumber / 10),
                      static_cast<std::uint8_t>('0' + registerNumber % 10));
}
// Register 1, the number used where the number does not matter.
inline const Bytes kRequestRegister1 = RequestFrame(0x30, 0x31);

// Link protocol, "Acknowledgement", PC to register, 29 bytes: ACK; 11 x 0xFF; DC3 DC3;
// 15 x 0xFF.
inline const Bytes kAcknowledgement =
    Join({{0x06}, Repeat(11, 0xFF), {0x13, 0x13}, Repeat(15, 0xFF)});

// Link protocol, "Closing sequence", PC to register, 20 bytes: 9 x 0xFF; DC3 DC3; 9 x 0xFF.
inline const Bytes kClosingSequence = Join({Repeat(9, 0xFF), {0x13, 0x13}, Repeat(9, 0xFF)});

// Scale protocol, "WeightRequest", register to PC, 8 bytes.
inline const Bytes kWeightRequest = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};

// Scale protocol, "WeightReply", PC to register, 17 bytes: the six bytes of the weight field
// (the weight's digits, last first), then eleven ASCII '0'.
inline const Bytes kWeightReplyTail = Repeat(11, 0x30);
inline Bytes WeightReply(const Bytes& field) { return Join({field, kWeightReplyTail}); }
// The reply for the control weight "123,456".
inline const Bytes kReplyFor123456 = WeightReply({0x36, 0x35, 0x34, 0x33, 0x32, 0x31});
// The settings' weight 12,5 becomes 012,500: its digits reversed, then the tail.
inline const Bytes kReplyFor012500 = WeightReply({0x30, 0x30, 0x35, 0x32, 0x31, 0x30});

}  // namespace testsupport
