// Runs of the scale test as tables of cases: what the register sends on a freshly opened port,
// and how each pass must end. Independent of the transport, so that the same tables can run
// over the scripted port and over a pseudo-terminal; cases that need a faulty driver say so.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scale_protocol.h"
#include "scripted_port.h"

namespace scaletest {

using scalewire::CloseScalePort;
using scalewire::OpenScalePort;
using scalewire::ServeScalePass;
using scalewire::TRequestBuffer;
using scalewire::TScalePassOutcome;
using scalewire::TScalePort;

using Bytes = std::vector<std::uint8_t>;
using testsupport::LineScript;
using testsupport::LineStep;

inline LineStep In(Bytes bytes) { return LineStep::Bytes(std::move(bytes)); }

// The weight request, written out as the protocol lists it.
inline const Bytes kRequest = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
// The reply's second write: eleven ASCII '0'.
inline const Bytes kZeroTail = {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30};

inline bool PlayableOnLine(const LineScript& script) {
  for (const LineStep& step : script) {
    if (step.kind == LineStep::Kind::ReadFailure || step.kind == LineStep::Kind::ReportedCount) {
      return false;
    }
  }
  return true;
}

inline const char* OutcomeName(TScalePassOutcome outcome) {
  switch (outcome) {
    case TScalePassOutcome::NoRequest:
      return "NoRequest";
    case TScalePassOutcome::Answered:
      return "Answered";
    case TScalePassOutcome::BadRequest:
      return "BadRequest";
    case TScalePassOutcome::ReadFailed:
      return "ReadFailed";
  }
  return "?";
}

struct RunCase {
  std::string name;
  std::string weightText;
  LineScript line;
  std::vector<TScalePassOutcome> passes;
  std::vector<Bytes> writes;  // every write call of the run, in order
};

inline std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

using O = TScalePassOutcome;

// clang-format off
inline const std::vector<RunCase> kRunCases = {
    {"AnsweredWithReversedWeightThenZeros", "123,456", {In(kRequest)},
     {O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail}},
    {"ZeroWeightGivesSeventeenAsciiZeros", "000,000", {In(kRequest)},
     {O::Answered},
     {{0x30, 0x30, 0x30, 0x30, 0x30, 0x30}, kZeroTail}},
    {"TwoCharacterWeightIsPaddedWithZeroBytes", "12", {In(kRequest)},
     {O::Answered},
     {{0x32, 0x31, 0x00, 0x00, 0x00, 0x00}, kZeroTail}},
    {"OverlongWeightFillsOnlyTheField", "1234,5678", {In(kRequest)},
     {O::Answered},
     {{0x38, 0x37, 0x36, 0x35, 0x2C, 0x33}, kZeroTail}},
    {"NoByteNoWrite", "123,456", {},
     {O::NoRequest},
     {}},
    {"FirstRequestCutAfterItsThirdByte", "123,456", {In({0x00, 0x00, 0x02})},
     {O::BadRequest},
     {}},
    {"LoneZeroAfterAnAnswerIsAnswered", "123,456", {In(kRequest), LineStep::Silence(), In({0x00})},
     {O::Answered, O::NoRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail, {0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail}},
    {"NineBytesInOneBurstGiveTwoAnswers", "000,001", {In({0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
     {O::Answered, O::Answered, O::NoRequest},
     {{0x31, 0x30, 0x30, 0x30, 0x30, 0x30}, kZeroTail, {0x31, 0x30, 0x30, 0x30, 0x30, 0x30}, kZeroTail}},
    {"BadBytesStayUntilOverwritten", "123,456",
     {In({0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x07}), LineStep::Silence(), In({0x00}),
      LineStep::Silence(), In(kRequest)},
     {O::BadRequest, O::NoRequest, O::BadRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail}},
    {"FailingSecondReadWritesNothing", "123,456", {In({0x00}), LineStep::ReadFailure(), In(kRequest)},
     {O::ReadFailed, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail}},
    {"FailingFirstReadIsNoRequest", "123,456", {LineStep::ReadFailure(), In(kRequest)},
     {O::NoRequest, O::Answered},
     {{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kZeroTail}},
};
// clang-format on

}  // namespace scaletest
