/*
 * Matches a byte stream against fixed frame patterns, one byte at a time. The patterns are built
 * at compile time from runs and listed in kPatterns. Between calls to Feed(), held_ is either
 * empty or an incomplete beginning of at least one pattern. When a new byte breaks that,
 * Resynchronize() shortens held_ from the front; Complete() then looks for a full match, which
 * empties it.
 */
#include "pc_frame_recognizer.h"

#include <algorithm>
#include <span>

#include "wire_bytes.h"

namespace sim {

namespace {

using namespace wire;

// One element of a frame's pattern: an exact byte, or any ASCII decimal digit.
struct PatternByte {
  std::uint8_t value = 0;
  bool anyDigit = false;

  constexpr bool Matches(std::uint8_t byte) const {
    return anyDigit ? (byte >= kDigitZero && byte <= kDigitZero + 9) : byte == value;
  }
};

// A run of count equal elements; frames are written as a handful of runs.
struct Run {
  std::size_t count = 0;
  PatternByte element;
};

// The run counts must add up to Length: too few would leave elements that match only byte 0, too
// many would index past the array, which the compiler rejects in a constant expression.
template <std::size_t Length, std::size_t Runs>
constexpr std::array<PatternByte, Length> Expand(const std::array<Run, Runs>& runs) {
  std::array<PatternByte, Length> pattern{};
  std::size_t at = 0;
  for (const Run& run : runs) {
    for (std::size_t i = 0; i < run.count; ++i) {
      pattern[at++] = run.element;
    }
  }
  return pattern;
}

constexpr PatternByte Exactly(std::uint8_t value) { return {value, false}; }
constexpr PatternByte kDigit{0, true};

constexpr std::size_t kRequestLength = kRequestLeadingFill + 4 + kRequestTrailingFill;
constexpr std::size_t kAckLength = 1 + kAckLeadingFill + 2 + kAckTrailingFill;
constexpr std::size_t kClosingLength = kClosingLeadingFill + 2 + kClosingTrailingFill;

constexpr auto kRequestPattern = Expand<kRequestLength>(
    std::array{Run{kRequestLeadingFill, Exactly(kFill)}, Run{2, Exactly(kDc1)}, Run{2, kDigit},
               Run{kRequestTrailingFill, Exactly(kFill)}});
constexpr auto kAckPattern =
    Expand<kAckLength>(std::array{Run{1, Exactly(kAck)}, Run{kAckLeadingFill, Exactly(kFill)},
                                  Run{2, Exactly(kDc3)}, Run{kAckTrailingFill, Exactly(kFill)}});
constexpr auto kClosingPattern = Expand<kClosingLength>(
    std::array{Run{kClosingLeadingFill, Exactly(kFill)}, Run{2, Exactly(kDc3)},
               Run{kClosingTrailingFill, Exactly(kFill)}});

// Where the register number's digits sit in a request frame.
constexpr std::size_t kTensDigitAt = kRequestLeadingFill + 2;

struct FramePattern {
  PcFrameKind kind;
  std::span<const PatternByte> bytes;
};

constexpr std::array<FramePattern, 3> kPatterns = {
    FramePattern{PcFrameKind::Request, kRequestPattern},
    FramePattern{PcFrameKind::Acknowledgement, kAckPattern},
    FramePattern{PcFrameKind::Closing, kClosingPattern},
};

// Must equal PcFrameRecognizer::kLongestFrame, the size of held_; that constant is private, so the
// number is repeated here.
static_assert(std::max({kRequestLength, kAckLength, kClosingLength}) == 29);

bool IsPrefixOf(std::span<const std::uint8_t> bytes, const FramePattern& pattern) {
  if (bytes.size() > pattern.bytes.size()) {
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!pattern.bytes[i].Matches(bytes[i])) {
      return false;
    }
  }
  return true;
}

bool IsPrefixOfAny(std::span<const std::uint8_t> bytes) {
  return std::any_of(kPatterns.begin(), kPatterns.end(),
                     [&](const FramePattern& pattern) { return IsPrefixOf(bytes, pattern); });
}

}  // namespace

RecognizerStep PcFrameRecognizer::Feed(std::uint8_t byte) {
  RecognizerStep step;
  // There is room for this byte: a full match is cleared at once, so at most 28 bytes are held on
  // entry.
  held_[length_++] = byte;
  if (!IsPrefixOfAny(std::span(held_.data(), length_))) {
    Resynchronize(step);
  }
  if (auto frame = Complete()) {
    step.frame = frame;
    length_ = 0;
    inMalformed_ = false;
  }
  return step;
}

// Drops bytes from the front until what is left can still begin a frame.
void PcFrameRecognizer::Resynchronize(RecognizerStep& step) {
  // The whole of held_ has just failed to match, so the search starts at 1. If no shorter tail
  // fits, start reaches length_ and nothing is kept.
  std::size_t start = 1;
  while (start < length_ && !IsPrefixOfAny(std::span(held_.data() + start, length_ - start))) {
    ++start;
  }
  std::copy(held_.begin() + static_cast<std::ptrdiff_t>(start),
            held_.begin() + static_cast<std::ptrdiff_t>(length_), held_.begin());
  length_ -= start;
  // The flag stays set until a frame completes, so further bytes dropped before then are not
  // reported as another malformed stretch.
  if (!inMalformed_) {
    inMalformed_ = true;
    step.malformedBegan = true;
  }
}

std::optional<PcFrame> PcFrameRecognizer::Complete() const {
  for (const FramePattern& pattern : kPatterns) {
    if (length_ == pattern.bytes.size() && IsPrefixOf(std::span(held_.data(), length_), pattern)) {
      PcFrame frame{pattern.kind, -1};
      if (pattern.kind == PcFrameKind::Request) {
        // Matches() has already limited both bytes to digits, so the result is 0..99: '4' and '2'
        // give 4 * 10 + 2 = 42.
        frame.registerNumber =
            (held_[kTensDigitAt] - kDigitZero) * 10 + (held_[kTensDigitAt + 1] - kDigitZero);
      }
      return frame;
    }
  }
  return std::nullopt;
}

}  // namespace sim
