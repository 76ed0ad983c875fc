// ServeScalePass on a freshly opened port whose line brings fuzz bytes and then stays silent,
// with a weight text taken from the input. Passes run until the line is silent. The request
// buffer changes only where bytes arrive; a pass answers exactly when its eight positions hold
// the weight request, and only then writes: six bytes of weight field, then eleven '0'.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "hand_frames.h"
#include "scale_protocol.h"
#include "scripted_port.h"

using scalewire::TRequestBuffer;
using scalewire::TScalePassOutcome;
using scalewire::TScalePort;

namespace {

using testsupport::Bytes;
using testsupport::kWeightReplyTail;
using testsupport::kWeightRequest;

constexpr std::size_t kRequestLength = 8;
constexpr std::size_t kFieldLength = 6;
constexpr std::size_t kCommaIndex = 3;  // the fourth character of "000,000"
// Weight texts longer than the box holds are tried too.
constexpr std::size_t kLongestWeightText = 15;
constexpr std::uint8_t kCountingPrefixLength = 9;

// The weight text without its fourth character, last character first, at most six bytes,
// padded with zero bytes.
Bytes ExpectedField(std::string_view weightText) {
  std::string digits(weightText);
  if (digits.size() > kCommaIndex) {
    digits.erase(kCommaIndex, 1);
  }
  std::reverse(digits.begin(), digits.end());
  digits.resize(std::min(digits.size(), kFieldLength));
  Bytes field(digits.begin(), digits.end());
  field.resize(kFieldLength, 0x00);
  return field;
}

// Every open starts the run with 01 02 ... 09 and zeros.
TRequestBuffer FreshRequestBuffer() {
  TRequestBuffer buffer{};
  for (std::uint8_t i = 0; i < kCountingPrefixLength; ++i) {
    buffer[i] = static_cast<std::uint8_t>(i + 1);
  }
  return buffer;
}

struct PassRecord {
  std::vector<std::size_t> readSizes;
  std::vector<Bytes> delivered;  // per read
  std::vector<Bytes> writes;     // per write call
};

PassRecord RecordSince(const testsupport::ScriptedLine& line, std::size_t firstEvent) {
  PassRecord record;
  const auto& events = line.Events();
  for (std::size_t i = firstEvent; i < events.size(); ++i) {
    const testsupport::PortEvent& event = events[i];
    if (event.kind == testsupport::PortEvent::Kind::Read) {
      record.readSizes.push_back(event.requested);
      record.delivered.push_back(event.data);
    } else if (event.kind == testsupport::PortEvent::Kind::Write) {
      record.writes.push_back(event.data);
    }
  }
  return record;
}

// The request positions as the pass should leave them: bytes land where they arrive, the
// first at position 0 and the others from position 1 on; other positions keep their bytes.
void ApplyReads(const PassRecord& record, std::array<std::uint8_t, kRequestLength>& positions) {
  std::size_t at = 0;
  for (const Bytes& bytes : record.delivered) {
    for (const std::uint8_t byte : bytes) {
      FUZZ_CHECK(at < kRequestLength);
      positions[at++] = byte;
    }
    at = std::max<std::size_t>(at, 1);
  }
}

void CheckPass(TScalePassOutcome outcome, const PassRecord& record, int firstByteCalls,
               std::string_view weightText,
               const std::array<std::uint8_t, kRequestLength>& expectedPositions) {
  FUZZ_CHECK(!record.readSizes.empty() && record.readSizes.front() == 1);
  if (record.delivered.front().empty()) {
    FUZZ_CHECK(outcome == TScalePassOutcome::NoRequest);
    FUZZ_CHECK(record.readSizes.size() == 1);
    FUZZ_CHECK(firstByteCalls == 0);
    FUZZ_CHECK(record.writes.empty());
    return;
  }
  FUZZ_CHECK(firstByteCalls == 1);
  FUZZ_CHECK(record.readSizes.size() == 2 && record.readSizes[1] == kRequestLength - 1);
  // The line never reports a failed read.
  FUZZ_CHECK(outcome == TScalePassOutcome::Answered || outcome == TScalePassOutcome::BadRequest);

  const bool isRequest = std::equal(expectedPositions.begin(), expectedPositions.end(),
                                    kWeightRequest.begin(), kWeightRequest.end());
  FUZZ_CHECK((outcome == TScalePassOutcome::Answered) == isRequest);
  if (!isRequest) {
    FUZZ_CHECK(record.writes.empty());
    return;
  }
  FUZZ_CHECK(record.writes.size() == 2);
  FUZZ_CHECK(record.writes[0] == ExpectedField(weightText));
  FUZZ_CHECK(record.writes[1] == kWeightReplyTail);
}

}  // namespace

// Input: one byte that gives the weight text's length, the weight text, then the bytes that the
// register sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t textLength =
      std::min<std::size_t>(data[0] % (kLongestWeightText + 1), size - 1);
  const std::string weightText(reinterpret_cast<const char*>(data + 1), textLength);
  const Bytes incoming(data + 1 + textLength, data + size);

  auto line = std::make_shared<testsupport::ScriptedLine>();
  line->Add(testsupport::LineStep::Bytes(incoming));
  testsupport::ScriptedOpener opener;
  opener.Offer(line);
  TScalePort port;
  TRequestBuffer requestBuffer{};
  FUZZ_CHECK(scalewire::OpenScalePort(opener, port, 0, requestBuffer));
  FUZZ_CHECK(port.Handle != nullptr);
  const TRequestBuffer opened = requestBuffer;
  FUZZ_CHECK(opened == FreshRequestBuffer());

  std::array<std::uint8_t, kRequestLength> positions{};
  std::copy_n(opened.begin(), kRequestLength, positions.begin());

  // Every pass on a line with bytes waiting takes at least one of them; only a pass on the
  // silent line ends without a request.
  const std::size_t maxPasses = incoming.size() + 1;
  for (std::size_t passes = 0;; ++passes) {
    FUZZ_CHECK(passes < maxPasses);
    const std::size_t firstEvent = line->Events().size();
    int firstByteCalls = 0;
    const TScalePassOutcome outcome = scalewire::ServeScalePass(
        *port.Handle, requestBuffer, weightText, [&] { ++firstByteCalls; });
    const PassRecord record = RecordSince(*line, firstEvent);
    ApplyReads(record, positions);
    CheckPass(outcome, record, firstByteCalls, weightText, positions);

    FUZZ_CHECK(std::equal(positions.begin(), positions.end(), requestBuffer.begin()));
    FUZZ_CHECK(std::equal(opened.begin() + kRequestLength, opened.end(),
                          requestBuffer.begin() + kRequestLength));
    if (outcome == TScalePassOutcome::NoRequest) {
      FUZZ_CHECK(line->PendingSteps() == 0);
      break;
    }
  }
  CloseScalePort(port);
  FUZZ_CHECK(line->Closed());
  return 0;
}
