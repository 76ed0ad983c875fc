// Splits the byte stream that the PC writes on the link into its three frames: the request
// frame, the acknowledgement and the closing sequence. Frames follow each other without gaps
// and begin with runs of 0xFF, so the stream is matched against the exact run lengths; bytes
// that fit no frame are skipped up to the next place where a frame can begin, and each such
// stretch counts as one malformed frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace sim {

enum class PcFrameKind : std::uint8_t { Request, Acknowledgement, Closing };

struct PcFrame {
  PcFrameKind kind = PcFrameKind::Request;
  int registerNumber = -1;  // the two digits of a request; -1 otherwise
};

struct RecognizerStep {
  std::optional<PcFrame> frame;  // a frame that this byte completed
  bool malformedBegan = false;   // this byte started a stretch of bytes that fit no frame
};

class PcFrameRecognizer {
 public:
  RecognizerStep Feed(std::uint8_t byte);
  // Bytes held as the beginning of a frame not yet complete.
  std::size_t Pending() const { return length_; }

 private:
  static constexpr std::size_t kLongestFrame = 29;

  void Resynchronize(RecognizerStep& step);
  std::optional<PcFrame> Complete() const;

  std::array<std::uint8_t, kLongestFrame> held_{};
  std::size_t length_ = 0;
  bool inMalformed_ = false;
};

}  // namespace sim
