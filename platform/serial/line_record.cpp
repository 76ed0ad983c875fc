/*
 * Judges whether a line record is usable and works out time on the wire from its character width.
 * For an unusable record TransmitTime replaces speed and width together.
 */
#include "line_record.h"

#include <cstdint>

namespace serial {

namespace {

constexpr unsigned kStartBits = 1;
constexpr std::uint32_t kSlowestSpeed = 110;
constexpr unsigned kWidestCharacter = 12;  // start, 8 data, parity, 2 stop
constexpr std::uint64_t kMillisecondsPerSecond = 1000;

}  // namespace

bool CanApplyLineRecord(const DCB& dcb) {
  return dcb.BaudRate != 0 && dcb.ByteSize >= kFewestDataBits && dcb.ByteSize <= kMostDataBits;
}

unsigned BitsPerCharacter(const DCB& dcb) {
  const unsigned parityBits = dcb.Parity == ParityMode::None ? 0 : 1;
  const unsigned stopBits = dcb.StopBits == StopBitsMode::One ? 1 : 2;
  return kStartBits + dcb.ByteSize + parityBits + stopBits;
}

std::chrono::milliseconds TransmitTime(const DCB& dcb, std::size_t byteCount) {
  const bool applicable = CanApplyLineRecord(dcb);
  // The divisor below cannot be 0, because a zero speed makes the record inapplicable.
  const std::uint64_t speed = applicable ? dcb.BaudRate : kSlowestSpeed;
  const std::uint64_t bits = static_cast<std::uint64_t>(byteCount) *
                             (applicable ? BitsPerCharacter(dcb) : kWidestCharacter);
  // Adding speed - 1 rounds up: 10 characters of 10 bits at 9600 bit/s need 10.42 ms and give 11.
  return std::chrono::milliseconds{static_cast<std::chrono::milliseconds::rep>(
      (bits * kMillisecondsPerSecond + speed - 1) / speed)};
}

}  // namespace serial
