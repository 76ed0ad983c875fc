#include <array>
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

enum class ReplyByte { Got, Missing, Late };

// The reads after the reply's first byte: none starts once the reply's time is up.
class ReplyReader {
 public:
  ReplyReader(serial::Port& port, TPollClock& clock, TPollClock::time_point deadline)
      : port_(port), clock_(clock), deadline_(deadline) {}

  ReplyByte Read(std::uint8_t& target) {
    if (clock_.Now() >= deadline_) {
      return ReplyByte::Late;
    }
    return ReadOneByte(port_, target) ? ReplyByte::Got : ReplyByte::Missing;
  }

 private:
  serial::Port& port_;
  TPollClock& clock_;
  const TPollClock::time_point deadline_;
};

// Reads the data block up to its CR into reply and returns the number of data bytes kept;
// nothing when a read brings no byte, the block outgrows the buffer or the byte limit, or its
// time is up.
std::optional<std::size_t> ReadDataBlock(ReplyReader& reader, ReplyBuffer& reply) {
  std::size_t position = 0;
  // At most kMaxBlockBytes bytes before the CR, and the CR itself.
  for (std::size_t received = 0; received <= kMaxBlockBytes; ++received) {
    if (reader.Read(reply[position]) != ReplyByte::Got) {
      return std::nullopt;
    }
    const std::uint8_t byte = reply[position];
    if (byte == kCarriageReturn) {
      return position;
    }
    if (byte == kFill) {
      continue;  // the next byte goes into the same place
    }
    if (++position > kMaxDataBytes) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// The two checksum bytes: Got, or why not; after a missing first byte the second is not read.
ReplyByte ReadChecksum(ReplyReader& reader) {
  std::uint8_t scratch = 0;
  for (std::size_t i = 0; i < kChecksumLength; ++i) {
    const ReplyByte got = reader.Read(scratch);
    if (got != ReplyByte::Got) {
      return got;
    }
  }
  return ReplyByte::Got;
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

std::chrono::microseconds ReplyTimeLimit(std::uint32_t lineSpeed) {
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
  ReplyReader reader(port, clock, clock.Now() + ReplyTimeLimit(lineSpeed));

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

  ReplyBuffer reply{};  // cleared for every poll: no byte of an earlier reply is ever shown
  const std::optional<std::size_t> dataBytes = ReadDataBlock(reader, reply);
  if (!dataBytes) {
    return {TPollOutcome::NoBlockEnd, {}};
  }
  switch (ReadChecksum(reader)) {
    case ReplyByte::Got:
      break;
    case ReplyByte::Missing:
      return {TPollOutcome::NoChecksum, {}};
    case ReplyByte::Late:
      return {TPollOutcome::NoBlockEnd, {}};  // the reply as a whole came too late
  }
  WriteFrame(port, kAckFrame, clock);
  return {TPollOutcome::Ok, IdentificationText(reply, *dataBytes)};
}

}  // namespace linkwire
