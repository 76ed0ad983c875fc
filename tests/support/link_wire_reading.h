// What a PC wrote on the link, read back as frames: the end-to-end tests of both platforms
// check a run's wire with it. The frames are the hand-written known answers of hand_frames.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hand_frames.h"

namespace testsupport {

struct LinkWireReading {
  std::size_t requests = 0;  // requests to register 1
  std::size_t acknowledgements = 0;
  std::size_t closings = 0;
  bool closingLast = false;    // the last frame read was the closing sequence
  std::size_t unparsedAt = 0;  // position of the first byte that fits no frame, or the size
};

inline bool StartsWith(const Bytes& bytes, std::size_t at, const Bytes& frame) {
  return bytes.size() - at >= frame.size() &&
         std::equal(frame.begin(), frame.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Reads frames from the start until a byte fits none of them; each pass takes one frame.
inline LinkWireReading ReadLinkWire(const Bytes& bytes) {
  LinkWireReading reading;
  std::size_t at = 0;
  while (at < bytes.size()) {
    reading.closingLast = false;
    if (StartsWith(bytes, at, kRequestRegister1)) {
      ++reading.requests;
      at += kRequestRegister1.size();
    } else if (StartsWith(bytes, at, kAcknowledgement)) {
      ++reading.acknowledgements;
      at += kAcknowledgement.size();
    } else if (StartsWith(bytes, at, kClosingSequence)) {
      ++reading.closings;
      reading.closingLast = true;
      at += kClosingSequence.size();
    } else {
      break;
    }
  }
  reading.unparsedAt = at;
  return reading;
}

}  // namespace testsupport
