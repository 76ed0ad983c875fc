// What the register writes back for one request frame: the good reply and each fault, all
// defined in one table (register_reply.cpp) so that a test can hold them against it.
//
// Every kind is bounded so that the PC's poll takes all of it and ends as the kind says: a
// fault costs the PC exactly the poll it answers, and a seeded random mix stays a mix. The one
// exception is meant: the bytes of "trailing" behind the checksum are what the PC's next polls
// read first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

namespace sim {

enum class ReplyFault : std::uint8_t {
  None,  // a good reply
  Silent,
  BadStart,
  NoCr,
  NoChecksum,
  Trailing,
  FfNoise,
  Endless,
};
constexpr std::size_t kReplyFaultCount = 8;

// How the register chooses its reply: always one kind, or a seeded draw per request.
struct FaultChoice {
  ReplyFault fault = ReplyFault::None;
  bool random = false;
};

// Bytes sent behind a good reply by the "trailing" fault; none of them is LF, so each one
// ends one later poll of the PC as a wrong reply.
constexpr std::array<std::uint8_t, 2> kTrailingBytes = {0x55, 0xAA};
// The "bad-start" reply: this one byte where LF belongs, and nothing behind it, for the PC
// reads no further than a wrong first byte.
constexpr std::uint8_t kBadStartByte = 0x15;  // NAK
// Data bytes of an "endless" block: one more than the PC's reply buffer of 100 bytes holds
// beside the CR, and never a CR. The PC gives up on the block at its last byte (or after its
// read time-out), so no byte of it is left for the next poll.
constexpr std::size_t kEndlessDataBytes = 100;
// 0xFF bytes of the "ff-noise" fault: before the data, between two data bytes, after it.
constexpr std::size_t kNoiseBefore = 2;
constexpr std::size_t kNoiseBetween = 1;
constexpr std::size_t kNoiseAfter = 2;

struct Reply {
  std::vector<std::uint8_t> bytes;
  // Bytes still unsent are dropped when the PC's next request or closing sequence arrives:
  // the PC has given up on this reply by then.
  bool cutByNextFrame = false;
  // Of the bytes, how many at the end the PC leaves on the line for its next polls.
  std::size_t strayBytes = 0;
};

// The two checksum bytes: the 16-bit sum of the data block's bytes, low byte first.
std::array<std::uint8_t, 2> ReplyChecksum(std::span<const std::uint8_t> data);

// The reply for a data block (identification number and extra bytes) with the given fault.
void BuildReply(ReplyFault fault, std::span<const std::uint8_t> data, Reply& reply);

// Whether the PC takes this kind as a complete reply and acknowledges it.
bool AcknowledgedByPc(ReplyFault fault);

std::string_view FaultName(ReplyFault fault);
// "none", "silent", ..., "endless", or "random".
std::optional<FaultChoice> ParseFaultChoice(std::string_view name);
// Names accepted by ParseFaultChoice, separated by '|', for the usage text.
std::string_view FaultNames();

// One reproducible draw among all kinds of reply, the good one included.
ReplyFault DrawFault(std::mt19937& generator);

}  // namespace sim
