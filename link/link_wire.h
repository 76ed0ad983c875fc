// The link's wire format: byte values, run lengths, limits and time bounds, and the three
// frames that the PC sends (request, acknowledgement, closing sequence).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_runs.h"

namespace linkwire {

constexpr std::uint8_t kFill = 0xFF;  // surrounds every frame; discarded inside a data block
constexpr std::uint8_t kDc1 = 0x11;
constexpr std::uint8_t kDc3 = 0x13;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kLineFeed = 0x0A;        // starts a reply
constexpr std::uint8_t kCarriageReturn = 0x0D;  // ends the data block
constexpr std::uint8_t kDigitZero = 0x30;       // ASCII '0'
constexpr std::uint8_t kTextEnd = 0x00;         // ends the identification text early

constexpr std::size_t kPairLength = 2;  // DC1 DC1, DC3 DC3 and the checksum come in pairs
constexpr std::size_t kDigitLength = 1;
constexpr int kDigitBase = 10;

// Request, PC to register: 10 x FF, DC1 DC1, tens digit, units digit, 10 x FF.
constexpr std::size_t kRequestLeadFill = 10;
constexpr std::size_t kRequestTrailFill = 10;
constexpr std::size_t kRequestLength = 24;
constexpr std::array kRequestRuns{
    ByteRun{kRequestLeadFill, kFill},  ByteRun{kPairLength, kDc1},
    ByteRun{kDigitLength, kDigitZero},  // tens digit, filled in per poll
    ByteRun{kDigitLength, kDigitZero},  // units digit, filled in per poll
    ByteRun{kRequestTrailFill, kFill},
};
constexpr std::size_t kRequestTensPosition = kRequestLeadFill + kPairLength;
constexpr std::size_t kRequestUnitsPosition = kRequestTensPosition + kDigitLength;
static_assert(FrameLength(kRequestRuns) == kRequestLength);
constexpr auto kRequestTemplate = ExpandRuns<kRequestLength>(kRequestRuns);

// Acknowledgement, PC to register, after a complete reply: ACK, 11 x FF, DC3 DC3, 15 x FF.
constexpr std::size_t kAckLeadFill = 11;
constexpr std::size_t kAckTrailFill = 15;
constexpr std::size_t kAckLength = 29;
constexpr std::array kAckRuns{
    ByteRun{1, kAck},
    ByteRun{kAckLeadFill, kFill},
    ByteRun{kPairLength, kDc3},
    ByteRun{kAckTrailFill, kFill},
};
static_assert(FrameLength(kAckRuns) == kAckLength);
constexpr auto kAckFrame = ExpandRuns<kAckLength>(kAckRuns);

// Closing sequence, PC to register, at Stop: 9 x FF, DC3 DC3, 9 x FF.
constexpr std::size_t kClosingLeadFill = 9;
constexpr std::size_t kClosingTrailFill = 9;
constexpr std::size_t kClosingLength = 20;
constexpr std::array kClosingRuns{
    ByteRun{kClosingLeadFill, kFill},
    ByteRun{kPairLength, kDc3},
    ByteRun{kClosingTrailFill, kFill},
};
static_assert(FrameLength(kClosingRuns) == kClosingLength);
constexpr auto kClosingFrame = ExpandRuns<kClosingLength>(kClosingRuns);

// Reply, register to PC: LF, data block, CR, two checksum bytes.
constexpr std::size_t kReplyBufferSize = 100;
constexpr std::size_t kMaxDataBytes = kReplyBufferSize - 1;  // leaves room for the CR
// Bytes a data block may bring before its CR, 0xFF included; with kMaxDataBytes this bounds
// every poll, even against a line that never stops sending.
constexpr std::size_t kMaxBlockBytes = 1000;
constexpr std::size_t kChecksumLength = kPairLength;
constexpr std::size_t kIdTextLength = 6;

// The longest reply a poll accepts: LF, kMaxBlockBytes before the CR, the CR and the checksum.
// A block may bring only 0xFF for at most that reply's line time plus one read time-out
// (FillRunTimeLimit), so that a register that drips fill cannot hold a poll for minutes.
constexpr std::size_t kLongestReply = 1 + kMaxBlockBytes + 1 + kChecksumLength;
constexpr unsigned kReplyBitsPerByte = 11;  // start bit, 8 data bits, 2 stop bits
// The speed a reply's time is reckoned at when the line's speed is not known.
constexpr std::uint32_t kSlowestLinkSpeed = 110;

// The writes of one frame share this guard: once they have taken this long in all, the rest
// of the frame is not attempted. Every frame leaves within it at any speed the line offers
// unless the line has stopped taking bytes.
constexpr auto kFrameStallGuard = std::chrono::seconds{2};

// Line settings after "COMn:": no parity, 8 data bits, 2 stop bits.
constexpr std::string_view kLineSettingsSuffix = ",N,8,2";

}  // namespace linkwire
