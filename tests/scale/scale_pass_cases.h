// Runs of the scale test as tables of cases: what the register sends on a freshly opened port,
// and how each pass must end. Independent of the transport, so that the same tables can run
// over the scripted port and over a pseudo-terminal; cases that need a faulty driver say so.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hand_frames.h"
#include "scale_pass_outcome_printer.h"
#include "scale_protocol.h"
#include "scripted_port.h"

namespace scaletest {

using scalewire::CloseScalePort;
using scalewire::OpenScalePort;
using scalewire::ServeScalePass;
using scalewire::TRequestBuffer;
using scalewire::TScalePassOutcome;
using scalewire::TScalePort;

using testsupport::Bytes;
using testsupport::Join;
using testsupport::kWeightReplyTail;
using testsupport::kWeightRequest;
using testsupport::LineScript;
using testsupport::LineStep;

// Takes the bytes by value, so that the shared kWeightRequest is copied and only the copy is moved
// into the step.
inline LineStep In(Bytes bytes) { return LineStep::Bytes(std::move(bytes)); }

// Tells whether a real line can reproduce the script. A read that fails and a read whose reported
// count is scripted can only come from the scripted port. An empty script is playable: it is a
// line on which nothing arrives.
inline bool PlayableOnLine(const LineScript& script) {
  for (const LineStep& step : script) {
    if (step.kind == LineStep::Kind::ReadFailure || step.kind == LineStep::Kind::ReportedCount) {
      return false;
    }
  }
  return true;
}

// One run on a freshly opened port: the line's script, the text to send as the weight, and the
// outcome and writes to expect.
struct RunCase {
  // Also becomes the name of the generated test, so it must be unique and made of letters and
  // digits.
  std::string name;
  // The reply carries this text reversed in a field of six bytes, without the character at index
  // 3, whatever that is. "123,456" loses its comma and goes out as 654321, while "1234,5678" loses
  // the 4 and goes out as 8765,3. A short text is filled up with zero bytes.
  std::string weightText;
  LineScript line;
  // One entry for each pass to run. A pass reads one byte and then up to seven, and the buffer
  // keeps its old bytes where nothing new arrives. Nine bytes in one burst therefore give two
  // answers: the ninth, a zero, lands on the first place of a buffer that still holds the rest of
  // the request.
  std::vector<TScalePassOutcome> passes;
  // An answered pass makes two calls, the six weight bytes and then the tail; the other outcomes
  // make none.
  std::vector<Bytes> writes;  // every write call of the run, in order
};

// Lets GoogleTest print a case by its name rather than as raw bytes. It must stay in the namespace
// of RunCase to be found.
inline std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

using O = TScalePassOutcome;

// clang-format off
inline const std::vector<RunCase> kRunCases = {
    {"AnsweredWithReversedWeightThenZeros", "123,456", {In(kWeightRequest)},
     {O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail}},
    {"ZeroWeightGivesSeventeenAsciiZeros", "000,000", {In(kWeightRequest)},
     {O::Answered},
     {{0x30, 0x30, 0x30, 0x30, 0x30, 0x30}, kWeightReplyTail}},
    {"TwoCharacterWeightIsPaddedWithZeroBytes", "12", {In(kWeightRequest)},
     {O::Answered},
     {{0x32, 0x31, 0x00, 0x00, 0x00, 0x00}, kWeightReplyTail}},
    {"OverlongWeightFillsOnlyTheField", "1234,5678", {In(kWeightRequest)},
     {O::Answered},
     {{0x38, 0x37, 0x36, 0x35, 0x2C, 0x33}, kWeightReplyTail}},
    {"NoByteNoWrite", "123,456", {},
     {O::NoRequest},
     {}},
    {"FirstRequestCutAfterItsThirdByte", "123,456", {In({0x00, 0x00, 0x02})},
     {O::BadRequest},
     {}},
    {"LoneZeroAfterAnAnswerIsAnswered", "123,456", {In(kWeightRequest), LineStep::Silence(), In({0x00})},
     {O::Answered, O::NoRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail, {0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail}},
    {"NineBytesInOneBurstGiveTwoAnswers", "000,001", {In({0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
     {O::Answered, O::Answered, O::NoRequest},
     {{0x31, 0x30, 0x30, 0x30, 0x30, 0x30}, kWeightReplyTail, {0x31, 0x30, 0x30, 0x30, 0x30, 0x30}, kWeightReplyTail}},
    {"BadBytesStayUntilOverwritten", "123,456",
     {In({0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x07}), LineStep::Silence(), In({0x00}),
      LineStep::Silence(), In(kWeightRequest)},
     {O::BadRequest, O::NoRequest, O::BadRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail}},
    {"FailingSecondReadWritesNothing", "123,456", {In({0x00}), LineStep::ReadFailure(), In(kWeightRequest)},
     {O::ReadFailed, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail}},
    {"FailingFirstReadIsNoRequest", "123,456", {LineStep::ReadFailure(), In(kWeightRequest)},
     {O::NoRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail}},
};
// clang-format on

}  // namespace scaletest
