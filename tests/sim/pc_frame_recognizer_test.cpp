/*
 * Feeds byte streams to the recognizer one byte at a time and compares what it reports with a
 * short text. Recognize turns the steps into letters in the order in which they come, so one
 * string comparison checks the kind, the number, the order and the absence of further frames. Each
 * stream gets a fresh recognizer, so no state passes from one case to the next.
 */
#include "pc_frame_recognizer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hand_frames.h"

namespace {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::kAcknowledgement;
using testsupport::kClosingSequence;
using testsupport::Repeat;
using testsupport::RequestFrame;

// What the recognizer made of a stream: one letter per frame (R<number>, A, C), M for the
// start of a malformed stretch.
std::string Recognize(const Bytes& stream) {
  sim::PcFrameRecognizer recognizer;
  std::string seen;
  for (const std::uint8_t byte : stream) {
    const sim::RecognizerStep step = recognizer.Feed(byte);
    // Set only on the step where a malformed stretch starts, so the two junk bytes 0x00 0x01
    // between frames give one M, not two. It is looked at before the frame, which keeps M ahead of
    // the frame that follows the junk.
    if (step.malformedBegan) {
      seen += "M ";
    }
    if (step.frame) {
      switch (step.frame->kind) {
        case sim::PcFrameKind::Request:
          seen += "R" + std::to_string(step.frame->registerNumber) + " ";
          break;
        case sim::PcFrameKind::Acknowledgement:
          seen += "A ";
          break;
        case sim::PcFrameKind::Closing:
          seen += "C ";
          break;
      }
    }
  }
  return seen;
}

struct StreamCase {
  const char* name;
  Bytes stream;
  std::string expected;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class PcFrameRecognizerTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PcFrameRecognizerTest, FindsTheFramesOfTheStream) {
  EXPECT_EQ(Recognize(GetParam().stream), GetParam().expected);
}

// Changes its own copy of the frame. The position must lie inside the frame, as the index is not
// checked; in a request, position 10 follows the ten fill bytes and position 13 is the second
// digit.
Bytes WithByteChanged(Bytes frame, std::size_t at, std::uint8_t value) {
  frame[at] = value;
  return frame;
}

// Besides whole frames, the cases fix how the recognizer recovers: after junk, one fill byte too
// many or an acknowledgement broken off in its fill, the next request must still be found. A
// stream that merely ends inside a frame gives neither a frame nor an M.
INSTANTIATE_TEST_SUITE_P(
    Streams, PcFrameRecognizerTest,
    ::testing::Values(
        StreamCase{"RequestZero", RequestFrame(0), "R0 "},
        StreamCase{"RequestNine", RequestFrame(9), "R9 "},
        StreamCase{"RequestTen", RequestFrame(10), "R10 "},
        StreamCase{"RequestSixteen", RequestFrame(16), "R16 "},
        StreamCase{"Acknowledgement", kAcknowledgement, "A "},
        StreamCase{"Closing", kClosingSequence, "C "},
        StreamCase{"PollAckClose",
                   Join({RequestFrame(1), kAcknowledgement, RequestFrame(1), kAcknowledgement,
                         kClosingSequence}),
                   "R1 A R1 A C "},
        StreamCase{"ClosingThenRequest", Join({kClosingSequence, RequestFrame(3)}), "C R3 "},
        StreamCase{"UnfinishedRequestIsNoFrame", Join({Repeat(10, 0xFF), {0x11, 0x11, '0'}}), ""},
        StreamCase{"JunkBeforeRequest", Join({{'A', 'B', 'C'}, RequestFrame(5)}), "M R5 "},
        StreamCase{"ExtraLeadingFill", Join({{0xFF}, RequestFrame(5)}), "M R5 "},
        StreamCase{"LetterInPlaceOfDigit", WithByteChanged(RequestFrame(5), 13, 'A'), "M "},
        StreamCase{"Dc3InPlaceOfDc1", WithByteChanged(RequestFrame(5), 10, 0x13), "M "},
        StreamCase{
            "JunkBetweenFrames",
            Join({RequestFrame(2), {0x00, 0x01}, kAcknowledgement, {0x42}, kClosingSequence}),
            "R2 M A M C "},
        StreamCase{"AckWithShortFillThenJunk",
                   Join({Bytes{0x06}, Repeat(5, 0xFF), {0x00}, RequestFrame(7)}), "M R7 "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
