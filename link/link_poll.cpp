#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "byte_io.h"
#include "link_protocol.h"
#include "link_wire.h"

using namespace linkwire;

namespace {

using ReplyBuffer = std::array<std::uint8_t, kReplyBufferSize>;

void WriteRequest(serial::Port& port, int registerNumber) {
  auto request = kRequestTemplate;
  request[kRequestTensPosition] =
      static_cast<std::uint8_t>(kDigitZero + registerNumber / kDigitBase);
  request[kRequestUnitsPosition] =
      static_cast<std::uint8_t>(kDigitZero + registerNumber % kDigitBase);
  WriteByteByByte(port, request);
}

// Reads the data block up to its CR into reply and returns the number of data bytes kept;
// nothing when a read brings no byte or the block outgrows the buffer or the byte limit.
std::optional<std::size_t> ReadDataBlock(serial::Port& port, ReplyBuffer& reply) {
  std::size_t position = 0;
  // At most kMaxBlockBytes bytes before the CR, and the CR itself.
  for (std::size_t received = 0; received <= kMaxBlockBytes; ++received) {
    if (!ReadOneByte(port, reply[position])) {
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

TPollResult PollRegister(serial::Port& port, int registerNumber) {
  WriteRequest(port, registerNumber);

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
  const std::optional<std::size_t> dataBytes = ReadDataBlock(port, reply);
  if (!dataBytes) {
    return {TPollOutcome::NoBlockEnd, {}};
  }
  if (!ReadChecksum(port)) {
    return {TPollOutcome::NoChecksum, {}};
  }
  WriteByteByByte(port, kAckFrame);
  return {TPollOutcome::Ok, IdentificationText(reply, *dataBytes)};
}
