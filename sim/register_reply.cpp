#include "register_reply.h"

#include <algorithm>

#include "wire_bytes.h"

namespace sim {

namespace {

using namespace wire;
using Bytes = std::vector<std::uint8_t>;
using Data = std::span<const std::uint8_t>;

void Append(Bytes& out, Data bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
void AppendFill(Bytes& out, std::size_t count) { out.insert(out.end(), count, kFill); }
void AppendChecksum(Bytes& out, Data data) { Append(out, ReplyChecksum(data)); }

void AppendNoisyData(Bytes& out, Data data) {
  AppendFill(out, kNoiseBefore);
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i > 0) {
      AppendFill(out, kNoiseBetween);
    }
    out.push_back(data[i]);
  }
  AppendFill(out, kNoiseAfter);
}

// The data block repeated (or '0' for an empty one) to kEndlessDataBytes bytes.
void AppendEndlessData(Bytes& out, Data data) {
  for (std::size_t i = 0; i < kEndlessDataBytes; ++i) {
    out.push_back(data.empty() ? kDigitZero : data[i % data.size()]);
  }
}

struct FaultDefinition {
  ReplyFault fault;
  std::string_view name;
  bool cutByNextFrame;
  bool acknowledged;  // the PC reads it as a complete reply
  std::size_t strayBytes;
  void (*build)(Data data, Bytes& out);
};

constexpr bool kCut = true;
constexpr bool kAcknowledged = true;

// Every kind of reply, its bytes in full.
constexpr std::array<FaultDefinition, kReplyFaultCount> kFaults = {{
    // LF, data, CR, checksum low, checksum high.
    {ReplyFault::None, "none", kCut, kAcknowledged, 0,
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       Append(out, data);
       out.push_back(kCarriageReturn);
       AppendChecksum(out, data);
     }},
    // Nothing at all.
    {ReplyFault::Silent, "silent", kCut, !kAcknowledged, 0, [](Data, Bytes&) {}},
    // NAK where LF belongs, and nothing more.
    {ReplyFault::BadStart, "bad-start", kCut, !kAcknowledged, 0,
     [](Data, Bytes& out) { out.push_back(kBadStartByte); }},
    // LF, data, then silence.
    {ReplyFault::NoCr, "no-cr", kCut, !kAcknowledged, 0,
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       Append(out, data);
     }},
    // LF, data, CR, checksum low only.
    {ReplyFault::NoChecksum, "no-checksum", kCut, !kAcknowledged, 0,
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       Append(out, data);
       out.push_back(kCarriageReturn);
       out.push_back(ReplyChecksum(data)[0]);
     }},
    // The good reply, then kTrailingBytes; they go out even when the next request comes first.
    {ReplyFault::Trailing, "trailing", !kCut, kAcknowledged, kTrailingBytes.size(),
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       Append(out, data);
       out.push_back(kCarriageReturn);
       AppendChecksum(out, data);
       Append(out, kTrailingBytes);
     }},
    // LF, 2 x FF, the data bytes with one FF between each two, 2 x FF, CR, checksum of the
    // data without the FF bytes (the PC discards them).
    {ReplyFault::FfNoise, "ff-noise", kCut, kAcknowledged, 0,
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       AppendNoisyData(out, data);
       out.push_back(kCarriageReturn);
       AppendChecksum(out, data);
     }},
    // LF, then kEndlessDataBytes data bytes and never a CR.
    {ReplyFault::Endless, "endless", kCut, !kAcknowledged, 0,
     [](Data data, Bytes& out) {
       out.push_back(kLineFeed);
       AppendEndlessData(out, data);
     }},
}};

constexpr bool TableFollowsEnumOrder() {
  for (std::size_t i = 0; i < kFaults.size(); ++i) {
    if (kFaults[i].fault != static_cast<ReplyFault>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(TableFollowsEnumOrder(), "DefinitionOf() indexes the table by the enum value");

constexpr std::string_view kRandomName = "random";

const FaultDefinition& DefinitionOf(ReplyFault fault) {
  return kFaults[static_cast<std::size_t>(fault)];
}

}  // namespace

std::array<std::uint8_t, 2> ReplyChecksum(std::span<const std::uint8_t> data) {
  std::uint16_t sum = 0;
  for (const std::uint8_t byte : data) {
    sum = static_cast<std::uint16_t>(sum + byte);
  }
  return {static_cast<std::uint8_t>(sum & 0xFF), static_cast<std::uint8_t>(sum >> 8)};
}

void BuildReply(ReplyFault fault, std::span<const std::uint8_t> data, Reply& reply) {
  const FaultDefinition& definition = DefinitionOf(fault);
  reply.bytes.clear();
  definition.build(data, reply.bytes);
  reply.cutByNextFrame = definition.cutByNextFrame;
  reply.strayBytes = definition.strayBytes;
}

bool AcknowledgedByPc(ReplyFault fault) { return DefinitionOf(fault).acknowledged; }

std::string_view FaultName(ReplyFault fault) { return DefinitionOf(fault).name; }

std::optional<FaultChoice> ParseFaultChoice(std::string_view name) {
  if (name == kRandomName) {
    return FaultChoice{ReplyFault::None, true};
  }
  const auto found = std::find_if(kFaults.begin(), kFaults.end(),
                                  [&](const FaultDefinition& f) { return f.name == name; });
  if (found == kFaults.end()) {
    return std::nullopt;
  }
  return FaultChoice{found->fault, false};
}

std::string_view FaultNames() {
  return "none|silent|bad-start|no-cr|no-checksum|trailing|ff-noise|endless|random";
}

ReplyFault DrawFault(std::mt19937& generator) {
  return kFaults[generator() % kReplyFaultCount].fault;
}

}  // namespace sim
