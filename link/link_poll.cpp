#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "byte_io.h"
#include "link_protocol.h"
#include "link_wire.h"

namespace linkwire {

namespace {

using ReplyBuffer = std::array<std::uint8_t, kReplyBufferSize>;

void WriteRequest(serial::Port& port, int registerNumber, TPollClock& clock) {
  auto request = kRequestTemplate;
  request[kRequestTensPosition] =
      static_cast<std::uint8_t>(kDigitZero + registerNumber / kDigitBase);
  request[kRequestUnitsPosition] =
      static_cast<std::uint8_t>(kDigitZero + registerNumber % kDigitBase);
  WriteFrame(port, request, clock);
}

// The watch on a data block that brings nothing but fill: every byte the reply keeps (LF, a
// data byte, CR) restarts it, a discarded 0xFF does not, and once only fill has come for longer
// than FillRunTimeLimit() no further read starts.
class FillWatch {
 public:
  FillWatch(TPollClock& clock, std::chrono::microseconds limit)
      : clock_(clock), limit_(limit), lastKept_(clock.Now()) {}

  void Kept() { lastKept_ = clock_.Now(); }
  bool Expired() const { return clock_.Now() - lastKept_ > limit_; }

 private:
  TPollClock& clock_;
  const std::chrono::microseconds limit_;
  TPollClock::time_point lastKept_;
};

// Reads the data block up to its CR into reply and returns the number of data bytes kept;
// nothing when a read brings no byte, the block outgrows the buffer or the byte limit, or only
// fill has come for too long.
std::optional<std::size_t> ReadDataBlock(serial::Port& port, FillWatch& watch, ReplyBuffer& reply) {
  std::size_t position = 0;
  // At most kMaxBlockBytes bytes before the CR, and the CR itself.
  for (std::size_t received = 0; received <= kMaxBlockBytes; ++received) {
    if (watch.Expired() || !ReadOneByte(port, reply[position])) {
      return std::nullopt;
    }
    const std::uint8_t byte = reply[position];
    if (byte == kFill) {
      continue;  // the next byte goes into the same place
    }
    watch.Kept();
    if (byte == kCarriageReturn) {
      return position;
    }
    if (++position > kMaxDataBytes) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Both checksum bytes; after a missing first byte the second is not read.
bool ReadChecksum(serial::Port& port) {
  std::uint8_t scratch = 0;
  for (std::size_t i = 0; i < kChecksumLength; ++i) {
    if (!ReadOneByte(port, scratch)) {
      return false;
    }
  }
  return true;
}

// The first six data bytes, fewer for a shorter block, ending early at a zero byte.
std::string IdentificationText(const ReplyBuffer& reply, std::size_t dataBytes) {
  std::string text;
  for (std::size_t i = 0; i < dataBytes && i < kIdTextLength && reply[i] != kTextEnd; ++i) {
    text.push_back(static_cast<char>(reply[i]));
  }
  return text;
}

}  // namespace

std::chrono::microseconds FillRunTimeLimit(std::uint32_t lineSpeed) {
  constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
  constexpr std::uint64_t kReplyBits = std::uint64_t{kLongestReply} * kReplyBitsPerByte;
  const std::uint64_t speed = lineSpeed != 0 ? lineSpeed : kSlowestLinkSpeed;
  const std::uint64_t lineTime = (kReplyBits * kMicrosecondsPerSecond + speed - 1) / speed;
  return std::chrono::microseconds{static_cast<std::chrono::microseconds::rep>(lineTime)} +
         serial::kReadTimeout;
}

TPollResult PollRegister(serial::Port& port, int registerNumber, std::uint32_t lineSpeed,
                         TPollClock& clock) {
  WriteRequest(port, registerNumber, clock);

  std::uint8_t first = 0;
  const serial::ReadResult start = port.Read(std::span<std::uint8_t>(&first, 1));
  const std::size_t delivered = start.ok ? start.count : 0;
  if (delivered == 0) {
    return {TPollOutcome::NoReply, {}};
  }
  if (delivered != 1) {
    return {TPollOutcome::PortError, {}};
  }
  if (first != kLineFeed) {
    return {TPollOutcome::BadReply, {}};
  }

  FillWatch watch(clock, FillRunTimeLimit(lineSpeed));  // from the LF, a kept byte
  ReplyBuffer reply{};  // cleared for every poll: no byte of an earlier reply is ever shown
  const std::optional<std::size_t> dataBytes = ReadDataBlock(port, watch, reply);
  if (!dataBytes) {
    return {TPollOutcome::NoBlockEnd, {}};
  }
  if (!ReadChecksum(port)) {
    return {TPollOutcome::NoChecksum, {}};
  }
  WriteFrame(port, kAckFrame, clock);
  return {TPollOutcome::Ok, IdentificationText(reply, *dataBytes)};
}

}  // namespace linkwire
