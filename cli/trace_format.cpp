/*
 * Builds the trace lines: UTC time, the exchange's label, a mark, then the bytes in hex or a note.
 * No line end is added; the caller supplies it.
 */
#include "trace_format.h"

#include "iso_time.h"

namespace cli {

namespace {

constexpr std::string_view kOut = " -> ";
constexpr std::string_view kIn = " <- ";
constexpr std::string_view kNote = " = ";
constexpr std::string_view kEndLabel = "end";

std::string Label(std::uint64_t number) {
  return number == 0 ? std::string(kEndLabel) : "#" + std::to_string(number);
}

}  // namespace

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Three characters a byte is one more than needed, since no blank follows the last: three bytes
  // take 8 of 9.
  text.reserve(bytes.size() * 3);
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    // The high half comes first: 0x1B gives '1' from the shift and 'B' from the mask.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string TraceFrameLine(std::uint64_t number, const WireFrame& frame) {
  return IsoTimeUtc(frame.started) + " " + Label(number) +
         std::string(frame.direction == Direction::Out ? kOut : kIn) + HexBytes(frame.bytes);
}

std::string TraceNoteLine(std::chrono::system_clock::time_point time, std::uint64_t number,
                          std::string_view note) {
  return IsoTimeUtc(time) + " " + Label(number) + std::string(kNote) + std::string(note);
}

}  // namespace cli
