/*
 * Turns wire bytes, durations and the counters of both roles into printable text. Each formatter
 * builds its string from what it is passed and keeps nothing between calls, so they can be called
 * in any order. Bytes take the same hex form in the trace and in the last reply, and both
 * summaries close with the same latency line.
 */
#include "report_text.h"

#include <array>
#include <cstdio>

namespace sim {

namespace {

constexpr double kNsPerMs = 1e6;

// Three decimals make a microsecond the finest step shown: 31000 ns becomes 0.031, and 499 ns
// becomes 0.000.
std::string Milliseconds(std::chrono::nanoseconds value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.3f", static_cast<double>(value.count()) / kNsPerMs);
  return text.data();
}

// One space stands between bytes and none at either end; an empty span gives an empty string. Byte
// 0x1B picks digit 1 by its high half and digit 11, B, by its low half.
std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) {
      text += ' ';
    }
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string Count(std::size_t value) { return std::to_string(value); }

}  // namespace

std::string FormatTraceLine(std::string_view wallClock, std::chrono::nanoseconds sinceStart,
                            Direction direction, std::span<const std::uint8_t> bytes) {
  // Eleven columns keep the stamps aligned up to 9999999.999 ms; a longer run widens the stamp and
  // loses no digits.
  std::array<char, 32> stamp{};
  std::snprintf(stamp.data(), stamp.size(), " [%11.3f ms]",
                static_cast<double>(sinceStart.count()) / kNsPerMs);
  // Both labels are equally wide, so the hex columns line up whichever way the bytes went.
  const char* label = direction == Direction::FromPc ? " from PC: " : "   to PC: ";
  return std::string(wallClock) + stamp.data() + label + Hex(bytes);
}

std::string FormatLatency(const LatencySummary& latency) {
  if (latency.count == 0) {
    return "latency: no samples";
  }
  return "latency ms (" + Count(latency.count) + "): min " + Milliseconds(latency.min) +
         " median " + Milliseconds(latency.median) + " p99 " + Milliseconds(latency.p99) + " max " +
         Milliseconds(latency.max);
}

std::string FormatRegisterSummary(const RegisterSummary& summary) {
  std::string text = "register summary\n";
  text += "frames from the PC: requests " + Count(summary.requests) + " (other numbers " +
          Count(summary.requestsForOthers) + "), acknowledgements " +
          Count(summary.acknowledgements) + ", closings " + Count(summary.closings) +
          ", malformed " + Count(summary.malformed) + "\n";
  text += "replies:";
  // The index doubles as the ReplyFault value, so slot 0, the good replies, comes first.
  // FaultsInjected() adds up the slots from 1 on: counts of 5, 2, 1 and then zeros print 3 faults.
  for (std::size_t kind = 0; kind < kReplyFaultCount; ++kind) {
    text += (kind == 0 ? " " : ", ");
    text += FaultName(static_cast<ReplyFault>(kind));
    text += ' ' + Count(summary.replies[kind]);
  }
  text += "\n";
  // Refused replies are also in the counts by kind above, because Answer counts the kind whether
  // or not the transmitter took the reply.
  text += "faults injected " + Count(summary.FaultsInjected()) + ", refused (line full) " +
          Count(summary.repliesRefused) + ", cut by the next frame " + Count(summary.repliesCut) +
          ", held back behind trailing bytes " + Count(summary.repliesHeldBack) +
          (summary.lineLost ? ", the line failed" : "") + "\n";
  text += "the PC received " + Count(summary.repliesDelivered) + " replies in full, " +
          Count(summary.bytesToPc) + " bytes\n";
  text += "the PC acknowledged: good replies " + Count(summary.acknowledgedGood) +
          ", faulty ones " + Count(summary.acknowledgedFaulty) + ", with none awaited " +
          Count(summary.acknowledgementsUnasked) + "; good replies it left unacknowledged " +
          Count(summary.unacknowledged) + "\n";
  text += FormatLatency(summary.latency) + "\n";
  return text;
}

std::string FormatScaleSummary(const ScaleSummary& summary) {
  std::string text = "scale-client summary\n";
  text += "requests " + Count(summary.requests) + " (malformed " +
          Count(summary.malformedRequests) + ", unread by the PC " + Count(summary.unread) + ")\n";
  text += "replies: right " + Count(summary.right) + ", wrong " + Count(summary.wrong) +
          ", missing " + Count(summary.missing) + " (silent on malformed " +
          Count(summary.silentOnMalformed) + "), stray bytes " + Count(summary.strayBytes) +
          (summary.lineLost ? ", the line failed" : "") + "\n";
  // Empty until a window has closed with at least one byte in it. JudgeReply stores at most 64
  // bytes, so a longer reply is shown only up to there.
  if (!summary.lastReply.empty()) {
    text += "last reply: " + Hex(summary.lastReply) + "\n";
  }
  text += FormatLatency(summary.latency) + "\n";
  return text;
}

}  // namespace sim
