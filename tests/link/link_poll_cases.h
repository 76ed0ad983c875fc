// Polls of the register as tables of cases: what the register sends after the request, and how
// the poll must end. Independent of the transport, so that the same tables can run over the
// scripted port and over a pseudo-terminal; cases that need a faulty driver say so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hand_frames.h"
#include "link_protocol.h"
#include "poll_outcome_printer.h"
#include "scripted_port.h"

// gtest prints outcomes by name, so tests compare outcomes, not their texts.
namespace linktest {

using linkwire::CloseLinkPort;
using linkwire::OpenLinkPort;
using linkwire::PollRegister;
using linkwire::TPollOutcome;
using linkwire::TPollResult;
using testsupport::Bytes;
using testsupport::Join;
using testsupport::kAcknowledgement;
using testsupport::kClosingSequence;
using testsupport::kRequestRegister1;
using testsupport::LineScript;
using testsupport::LineStep;
using testsupport::RequestFrame;

// The line speed of the polls; at it a whole reply may take ReplyTimeLimit(kLinkSpeed).
inline constexpr std::uint32_t kLinkSpeed = 38400;
inline constexpr std::string_view kLinkSpeedText = "38400";

inline LineStep In(Bytes bytes) { return LineStep::Bytes(std::move(bytes)); }
inline LineStep InText(std::string_view text) { return LineStep::Text(text); }
inline LineStep InRepeated(std::size_t count, std::uint8_t value) {
  return LineStep::Bytes(Bytes(count, value));
}

// True when a real line can play the script; false when it needs a driver that fails reads or
// reports impossible counts.
inline bool PlayableOnLine(const LineScript& script) {
  for (const LineStep& step : script) {
    if (step.kind == LineStep::Kind::ReadFailure || step.kind == LineStep::Kind::ReportedCount) {
      return false;
    }
  }
  return true;
}

// One poll of register 1 on a line that carries reply.
struct PollCase {
  std::string name;
  LineScript reply;
  TPollOutcome outcome;
  std::string idText;
  std::size_t reads;  // one read call per byte received, plus the one that found none
  Bytes wire;         // everything the PC writes during the poll
};

inline std::ostream& operator<<(std::ostream& out, const PollCase& c) { return out << c.name; }

inline const Bytes kRequestAndAck = Join({kRequestRegister1, kAcknowledgement});

// clang-format off
inline const std::vector<PollCase> kPollCases = {
    // Complete replies: LF, block, CR, two checksum bytes.
    {"OkNineDigitBlock", {In({0x0A}), InText("123456789"), In({0x0D, 0x5A, 0xA5})},
     TPollOutcome::Ok, "123456", 1 + 9 + 1 + 2, kRequestAndAck},
    {"OkEmptyBlock", {In({0x0A, 0x0D, 0x01, 0x02})},
     TPollOutcome::Ok, "", 4, kRequestAndAck},
    {"OkFillBytesBeforeDigitsDiscarded", {In({0x0A, 0xFF, 0xFF}), InText("654321"), In({0x0D, 0x00, 0x00})},
     TPollOutcome::Ok, "654321", 1 + 2 + 6 + 1 + 2, kRequestAndAck},
    {"OkFillBytesAmongDigitsDiscarded", {In({0x0A}), InText("12"), In({0xFF}), InText("3456"), In({0xFF, 0x0D, 0x31, 0x32})},
     TPollOutcome::Ok, "123456", 1 + 2 + 1 + 4 + 1 + 1 + 2, kRequestAndAck},
    {"OkShortBlockGivesOnlyItsBytes", {In({0x0A}), InText("42"), In({0x0D, 0x33, 0x34})},
     TPollOutcome::Ok, "42", 1 + 2 + 1 + 2, kRequestAndAck},
    {"OkZeroByteEndsIdText", {In({0x0A}), InText("12"), In({0x00}), InText("3456"), In({0x0D, 0x01, 0x01})},
     TPollOutcome::Ok, "12", 1 + 7 + 1 + 2, kRequestAndAck},
    {"OkCyrillicBytesKeptRaw", {In({0x0A, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0x0D, 0x01, 0x01})},
     TPollOutcome::Ok, "\xC0\xC1\xC2\xC3\xC4\xC5", 1 + 7 + 1 + 2, kRequestAndAck},
    {"OkBlockOf99DataBytesFits", {In({0x0A}), InText("ABCDEF"), InRepeated(93, 0x37), In({0x0D, 0x01, 0x01})},
     TPollOutcome::Ok, "ABCDEF", 1 + 99 + 1 + 2, kRequestAndAck},
    {"OkThousandBytesBeforeCr", {In({0x0A}), InText("ABC"), InRepeated(997, 0xFF), In({0x0D, 0x01, 0x01})},
     TPollOutcome::Ok, "ABC", 1 + 1000 + 1 + 2, kRequestAndAck},
    {"OkChecksumBytesMayBeAnything", {In({0x0A}), InText("777777"), In({0x0D, 0x0D, 0x0A})},
     TPollOutcome::Ok, "777777", 1 + 6 + 1 + 2, kRequestAndAck},

    // The first read decides; nothing more is read or written after it.
    {"NoReplyOnSilence", {},
     TPollOutcome::NoReply, "", 1, kRequestRegister1},
    {"NoReplyOnFailedRead", {LineStep::ReadFailure(), In({0x0A}), InText("123456"), In({0x0D, 0x01, 0x01})},
     TPollOutcome::NoReply, "", 1, kRequestRegister1},
    {"PortErrorOnImpossibleCount", {LineStep::ReportedCount(2), In({0x0A, 0x0D, 0x01, 0x01})},
     TPollOutcome::PortError, "", 1, kRequestRegister1},
    {"BadReplyOnFillFirst", {In({0xFF, 0x0A}), InText("123456"), In({0x0D, 0x01, 0x01})},
     TPollOutcome::BadReply, "", 1, kRequestRegister1},
    {"BadReplyOnDigitFirst", {InText("123456"), In({0x0D, 0x01, 0x01})},
     TPollOutcome::BadReply, "", 1, kRequestRegister1},
    {"BadReplyOnCrFirst", {In({0x0D, 0x01, 0x01})},
     TPollOutcome::BadReply, "", 1, kRequestRegister1},

    // The data block: no acknowledgement unless it ends with CR in time.
    {"NoBlockEndOnSilenceAfterLf", {In({0x0A})},
     TPollOutcome::NoBlockEnd, "", 2, kRequestRegister1},
    {"NoBlockEndOnSilenceInsideBlock", {In({0x0A}), InText("12"), LineStep::Silence(), In({0x0D, 0x01, 0x01})},
     TPollOutcome::NoBlockEnd, "", 1 + 2 + 1, kRequestRegister1},
    {"NoBlockEndOnFailedReadInsideBlock", {In({0x0A}), InText("12"), LineStep::ReadFailure(), In({0x0D, 0x01, 0x01})},
     TPollOutcome::NoBlockEnd, "", 1 + 2 + 1, kRequestRegister1},
    {"NoBlockEndOn100DataBytes", {In({0x0A}), InRepeated(100, 0x35), In({0x0D, 0x01, 0x01})},
     TPollOutcome::NoBlockEnd, "", 1 + 100, kRequestRegister1},
    {"NoBlockEndOn1001BytesBeforeCr", {In({0x0A}), InText("ABC"), InRepeated(998, 0xFF), In({0x0D, 0x01, 0x01})},
     TPollOutcome::NoBlockEnd, "", 1 + 1001, kRequestRegister1},
    {"NoBlockEndOnEndlessFill", {In({0x0A}), LineStep::Endless(0xFF)},
     TPollOutcome::NoBlockEnd, "", 1 + 1001, kRequestRegister1},
    {"NoBlockEndOnEndlessData", {In({0x0A}), LineStep::Endless(0x39)},
     TPollOutcome::NoBlockEnd, "", 1 + 100, kRequestRegister1},

    // The checksum: both bytes must come; after a missing first one the second is not read.
    {"NoChecksumOnSilenceAfterCr", {In({0x0A}), InText("123456"), In({0x0D})},
     TPollOutcome::NoChecksum, "", 1 + 6 + 1 + 1, kRequestRegister1},
    {"NoChecksumOnSingleByte", {In({0x0A}), InText("123456"), In({0x0D, 0x01})},
     TPollOutcome::NoChecksum, "", 1 + 6 + 1 + 2, kRequestRegister1},
    {"NoChecksumOnFailedRead", {In({0x0A}), InText("123456"), In({0x0D}), LineStep::ReadFailure(), In({0x01, 0x01})},
     TPollOutcome::NoChecksum, "", 1 + 6 + 1 + 1, kRequestRegister1},
};
// clang-format on

// Polls of register 1 one after another on one line: nothing is discarded between them.
struct PollSequenceCase {
  std::string name;
  LineScript line;
  std::vector<TPollOutcome> outcomes;
  std::vector<std::string> idTexts;  // per poll, empty unless Ok
  Bytes wire;
};

inline std::ostream& operator<<(std::ostream& out, const PollSequenceCase& c) {
  return out << c.name;
}

// clang-format off
inline const std::vector<PollSequenceCase> kPollSequenceCases = {
    {"TrailingBytesMakeNextPollBadReply",
     {In({0x0A}), InText("123456"), In({0x0D, 0x01, 0x02}), InText("ZZ")},
     {TPollOutcome::Ok, TPollOutcome::BadReply}, {"123456", ""},
     Join({kRequestRegister1, kAcknowledgement, kRequestRegister1})},
    {"LateReplyIsReadByNextPoll",
     {LineStep::Silence(), In({0x0A}), InText("123456"), In({0x0D, 0x01, 0x02})},
     {TPollOutcome::NoReply, TPollOutcome::Ok}, {"", "123456"},
     Join({kRequestRegister1, kRequestRegister1, kAcknowledgement})},
    {"RestOfOverlongBlockIsReadByNextPoll",
     {In({0x0A}), InRepeated(100, 0x35), In({0x0D, 0x01, 0x02})},
     {TPollOutcome::NoBlockEnd, TPollOutcome::BadReply}, {"", ""},
     Join({kRequestRegister1, kRequestRegister1})},
    {"ShortBlockShowsNothingOfTheLongerBlockBefore",
     {In({0x0A}), InText("123456"), In({0x0D, 0x01, 0x02, 0x0A}), InText("9"), In({0x0D, 0x01, 0x02})},
     {TPollOutcome::Ok, TPollOutcome::Ok}, {"123456", "9"},
     Join({kRequestRegister1, kAcknowledgement, kRequestRegister1, kAcknowledgement})},
    {"BrokenBlockThenCompleteReply",
     {In({0x0A}), InText("12"), LineStep::Silence(), In({0x0A}), InText("654321"), In({0x0D, 0x01, 0x02})},
     {TPollOutcome::NoBlockEnd, TPollOutcome::Ok}, {"", "654321"},
     Join({kRequestRegister1, kRequestRegister1, kAcknowledgement})},
};
// clang-format on

// The request's two digits for a register number.
struct RegisterCase {
  int registerNumber;
  std::uint8_t tens;
  std::uint8_t units;
};

inline std::ostream& operator<<(std::ostream& out, const RegisterCase& c) {
  return out << "register " << c.registerNumber;
}

inline const std::vector<RegisterCase> kRegisterCases = {
    {0, 0x30, 0x30}, {1, 0x30, 0x31}, {9, 0x30, 0x39}, {10, 0x31, 0x30}, {16, 0x31, 0x36},
};

}  // namespace linktest
