// PollRegister against a line that brings the fuzz input and then stays silent. A few polls
// run one after another, as bytes left over from one poll are the first bytes of the next.
// Each poll must end within the poll's read limit, write its request and, only when it ends
// Ok, the acknowledgement, and classify what it received as the link protocol says; the
// identification text comes only with Ok, from the data block, and holds at most six bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "hand_frames.h"
#include "link_protocol.h"
#include "link_wire.h"
#include "scripted_port.h"

using linkwire::PollRegister;
using linkwire::TPollOutcome;
using linkwire::TPollResult;

namespace {

using testsupport::Bytes;
using testsupport::Join;
using testsupport::kAcknowledgement;
using testsupport::RequestFrame;

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kFill = 0xFF;
constexpr std::uint8_t kTextEnd = 0x00;
constexpr std::size_t kChecksumBytes = 2;
constexpr std::size_t kIdTextLength = 6;
constexpr int kRegisterCount = 17;  // register numbers 0 to 16
// Polls follow one another on the same input, each reading what the one before left; a few
// are enough to reach every way one poll can leave bytes to the next, and more would only
// slow the fuzzer, as every byte call is recorded.
constexpr std::size_t kPollsPerInput = 8;

// The first read, every byte the block may bring with the CR, and the two checksum bytes.
constexpr std::size_t kMaxPollReads = 1 + linkwire::kMaxBlockBytes + 1 + kChecksumBytes;

struct PollRecord {
  std::size_t reads = 0;
  Bytes received;  // the bytes the reads delivered, in order
  Bytes written;
  bool oneBytePerCall = true;
};

PollRecord Record(const testsupport::ScriptedLine& line) {
  PollRecord record;
  for (const testsupport::PortEvent& event : line.Events()) {
    if (event.kind == testsupport::PortEvent::Kind::Read) {
      ++record.reads;
      record.oneBytePerCall = record.oneBytePerCall && event.requested == 1;
      record.received.insert(record.received.end(), event.data.begin(), event.data.end());
    } else if (event.kind == testsupport::PortEvent::Kind::Write) {
      record.oneBytePerCall = record.oneBytePerCall && event.data.size() == 1;
      record.written.insert(record.written.end(), event.data.begin(), event.data.end());
    }
  }
  return record;
}

// What the received bytes say about how the poll had to end; the identification text is
// checked with Ok.
void CheckOutcome(const TPollResult& result, const PollRecord& record, bool lineSilent) {
  if (record.received.empty()) {
    FUZZ_CHECK(result.Outcome == TPollOutcome::NoReply);
    return;
  }
  if (record.received.front() != kLineFeed) {
    FUZZ_CHECK(result.Outcome == TPollOutcome::BadReply);
    FUZZ_CHECK(record.received.size() == 1);
    return;
  }
  const auto blockBegin = record.received.begin() + 1;
  const auto blockEnd = std::find(blockBegin, record.received.end(), kCarriageReturn);
  const auto blockBytes = static_cast<std::size_t>(blockEnd - blockBegin);
  Bytes data;
  std::copy_if(blockBegin, blockEnd, std::back_inserter(data),
               [](std::uint8_t byte) { return byte != kFill; });

  if (blockEnd == record.received.end()) {
    FUZZ_CHECK(result.Outcome == TPollOutcome::NoBlockEnd);
    // Either the line fell silent or the block outgrew the reply buffer or the byte limit,
    // and then reading stopped at the byte that went over.
    const bool overBuffer = data.size() == linkwire::kMaxDataBytes + 1;
    const bool overLimit = blockBytes == linkwire::kMaxBlockBytes + 1;
    FUZZ_CHECK(lineSilent || overBuffer || overLimit);
    return;
  }
  FUZZ_CHECK(data.size() <= linkwire::kMaxDataBytes);
  FUZZ_CHECK(blockBytes <= linkwire::kMaxBlockBytes);
  const auto afterBlock = static_cast<std::size_t>(record.received.end() - blockEnd) - 1;
  if (afterBlock < kChecksumBytes) {
    FUZZ_CHECK(result.Outcome == TPollOutcome::NoChecksum);
    FUZZ_CHECK(lineSilent);
    return;
  }
  FUZZ_CHECK(afterBlock == kChecksumBytes);
  FUZZ_CHECK(result.Outcome == TPollOutcome::Ok);

  std::string expectedId;
  for (std::size_t i = 0; i < data.size() && i < kIdTextLength && data[i] != kTextEnd; ++i) {
    expectedId.push_back(static_cast<char>(data[i]));
  }
  FUZZ_CHECK(result.IdText == expectedId);
}

void CheckPoll(const TPollResult& result, const PollRecord& record, int registerNumber,
               bool lineSilent) {
  FUZZ_CHECK(record.oneBytePerCall);
  FUZZ_CHECK(record.reads >= 1 && record.reads <= kMaxPollReads);
  // A read that brings no byte ends the poll; every read before it brought one.
  FUZZ_CHECK(record.received.size() == record.reads || record.received.size() + 1 == record.reads);

  FUZZ_CHECK(result.IdText.size() <= kIdTextLength);
  const bool ok = result.Outcome == TPollOutcome::Ok;
  if (!ok) {
    FUZZ_CHECK(result.IdText.empty());
  }
  const Bytes request = RequestFrame(registerNumber);
  FUZZ_CHECK(record.written == (ok ? Join({request, kAcknowledgement}) : request));

  CheckOutcome(result, record, lineSilent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each poll gets a port of its own on a line that brings what the polls before it left, so
  // that its record is short; only a poll that finds the line silent may end NoReply.
  std::size_t consumed = 0;
  for (std::size_t polls = 0; polls < kPollsPerInput; ++polls) {
    auto line = std::make_shared<testsupport::ScriptedLine>();
    line->Add(testsupport::LineStep::Bytes(Bytes(data + consumed, data + size)));
    testsupport::ScriptedPort port(line);

    const int registerNumber = static_cast<int>(polls % kRegisterCount);
    // At the slowest speed a reply may take 100 s: a scripted line never comes near that.
    const TPollResult result = PollRegister(port, registerNumber, linkwire::kSlowestLinkSpeed);
    const bool lineSilent = line->PendingSteps() == 0;
    const PollRecord record = Record(*line);
    CheckPoll(result, record, registerNumber, lineSilent);
    consumed += record.received.size();
    FUZZ_CHECK(consumed <= size);
    if (result.Outcome == TPollOutcome::NoReply) {
      FUZZ_CHECK(consumed == size);
      break;
    }
  }
  return 0;
}
