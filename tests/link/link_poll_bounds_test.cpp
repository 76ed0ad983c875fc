// The time bounds of a poll and of the closing sequence, over the scripted port with a clock
// that the port moves on: each read and each write takes the time its case gives it, so that
// slow replies, drips and stalls of minutes are checked without waiting for them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link_poll_cases.h"
#include "link_wire.h"

namespace linktest {
namespace {

using namespace std::chrono_literals;
using Duration = std::chrono::nanoseconds;
using testsupport::PortEvent;
using testsupport::ScriptedPort;

class FakeClock final : public linkwire::TPollClock {
 public:
  time_point Now() override { return now_; }
  void Advance(Duration by) { now_ += by; }
  Duration Elapsed() const { return now_ - time_point{}; }

 private:
  time_point now_{};
};

// A scripted port on which every read and every write takes time on the fake clock: the
// n-th read takes readTimes[n] (the last entry for all later reads), every write writeTime.
class TimedPort final : public serial::Port {
 public:
  TimedPort(FakeClock& clock, std::shared_ptr<testsupport::ScriptedLine> line,
            std::vector<Duration> readTimes, Duration writeTime)
      : clock_(clock),
        inner_(std::move(line)),
        readTimes_(std::move(readTimes)),
        writeTime_(writeTime) {}

  testsupport::ScriptedLine& Line() { return inner_.Line(); }

  bool SetQueueSizes(std::size_t in, std::size_t out) override {
    return inner_.SetQueueSizes(in, out);
  }
  bool SetState(const serial::DCB& dcb) override { return inner_.SetState(dcb); }
  bool SetTimeouts(const serial::COMMTIMEOUTS& t) override { return inner_.SetTimeouts(t); }
  bool Escape(serial::CommFunction function) override { return inner_.Escape(function); }
  serial::ReadResult Read(std::span<std::uint8_t> buffer) override {
    const std::size_t n = std::min(reads_++, readTimes_.size() - 1);
    clock_.Advance(readTimes_[n]);
    return inner_.Read(buffer);
  }
  serial::WriteResult Write(std::span<const std::uint8_t> data) override {
    clock_.Advance(writeTime_);
    return inner_.Write(data);
  }
  bool Flush() override { return inner_.Flush(); }
  serial::PortError LastError() const override { return inner_.LastError(); }

 private:
  FakeClock& clock_;
  ScriptedPort inner_;
  std::vector<Duration> readTimes_;
  Duration writeTime_;
  std::size_t reads_ = 0;
};

constexpr Duration kInstant = 0ns;
constexpr Duration kStalledWrite = 2s;
// One character of 11 bits at 38400 bit/s, rounded up.
constexpr Duration kByteTime38400 = 286459ns;

struct BoundCase {
  std::string name;
  std::uint32_t lineSpeed;
  LineScript reply;
  std::vector<Duration> readTimes;
  Duration writeTime;
  TPollOutcome outcome;
  std::size_t reads;
  Bytes wire;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

LineScript DigitsThenCr(std::size_t digits) {
  return {In({0x0A}), InRepeated(digits, 0x37), In({0x0D, 0x01, 0x02})};
}

// LF, then runs of fill, each followed by one digit; no CR when crAfter is false.
LineScript FillRunsBetweenDigits(std::size_t runs, std::size_t fillPerRun, bool crAfter) {
  LineScript script{In({0x0A})};
  for (std::size_t i = 0; i < runs; ++i) {
    script.push_back(InRepeated(fillPerRun, 0xFF));
    script.push_back(In({0x37}));
  }
  if (crAfter) script.push_back(In({0x0D, 0x01, 0x02}));
  return script;
}

// The longest reply a poll accepts: LF, 1,000 bytes before the CR (three digits and 0xFF
// fill), the CR and two checksum bytes.
LineScript LongestReply() {
  return {In({0x0A}), InText("ABC"), InRepeated(997, 0xFF), In({0x0D, 0x01, 0x02})};
}

const LineScript kIdReply = {In({0x0A}), InText("654321"), In({0x0D, 0x12, 0x34})};
const LineScript kEndlessFill = {In({0x0A}), LineStep::Endless(0xFF)};

// clang-format off
const std::vector<BoundCase> kBoundCases = {
    // A valid reply counts however slowly it comes, as long as each byte is inside the read
    // time-out.
    {"ReplyWith60MsGaps", 38400, kIdReply, {60ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"ReplyWith120MsGaps", 38400, kIdReply, {120ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"ReplyWith149MsGaps", 38400, kIdReply, {149ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"ReplyWith149MsGapsAtTheFastestSpeed", 256000, kIdReply, {149ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"NinetyNineDigitsWith149MsGaps", 38400, DigitsThenCr(99), {149ms}, kInstant,
     TPollOutcome::Ok, 1 + 99 + 1 + 2, kRequestAndAck},
    {"SlowChecksumBytes", 38400, kIdReply, {1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 149ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    // Fill shorter than the limit between the digits: each digit starts the count anew.
    // At 38400 bit/s the limit is 437.6 ms; three fill bytes 120 ms apart take 360 ms.
    {"FillRunsBelowTheLimitBetweenDigits", 38400, FillRunsBetweenDigits(20, 3, true), {120ms},
     kInstant, TPollOutcome::Ok, 1 + 20 * 4 + 1 + 2, kRequestAndAck},
    // Four take 480 ms: no read starts after them.
    {"FillRunOverTheLimit", 38400, FillRunsBetweenDigits(2, 4, true), {120ms}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 4, kRequestRegister1},
    // The digits between the drips are bounded by the reply buffer: the 100th ends the poll.
    {"DigitsBetweenDripsStopAtTheBuffer", 38400, FillRunsBetweenDigits(120, 3, false), {120ms},
     kInstant, TPollOutcome::NoBlockEnd, 1 + 100 * 4, kRequestRegister1},
    // An endless drip of fill: after the LF at 120 ms, reads start at 120, 240, 360 and 480 ms;
    // at 600 ms only fill has come for 480 ms.
    {"EndlessFillDripAt38400", 38400, kEndlessFill, {120ms}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 4, kRequestRegister1},
    {"EndlessFillDripWith149MsGapsAt38400", 38400, kEndlessFill, {149ms}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 3, kRequestRegister1},
    // At 9600 bit/s the limit is 1,300.4 ms: eleven reads 120 ms apart.
    {"EndlessFillDripAt9600", 9600, kEndlessFill, {120ms}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 11, kRequestRegister1},
    // Fill at the line's pace meets the byte limit first.
    {"EndlessFillAtLinePace", 38400, kEndlessFill, {kByteTime38400}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 1001, kRequestRegister1},
    {"EndlessDigitDrip", 38400, {In({0x0A}), LineStep::Endless(0x37)}, {120ms}, kInstant,
     TPollOutcome::NoBlockEnd, 1 + 100, kRequestRegister1},
    // A reply that comes at the line's pace is never cut, the longest one included, even when
    // its first byte took the whole read time-out.
    {"LongestReplyAtLinePace", 38400, LongestReply(), {150ms, kByteTime38400}, kInstant,
     TPollOutcome::Ok, 1 + 1000 + 1 + 2, kRequestAndAck},
    {"ShortReplyAtTheSlowestSpeed", 110, DigitsThenCr(6), {150ms, 100ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    {"UnknownSpeedCountsAsTheSlowest", 0, DigitsThenCr(6), {150ms, 100ms}, kInstant,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, kRequestAndAck},
    // A line that takes no byte: each frame gives up after its first, stalled write.
    {"StalledRequest", 38400, {}, {150ms}, kStalledWrite,
     TPollOutcome::NoReply, 1, Bytes{0xFF}},
    {"StalledAcknowledgement", 38400, DigitsThenCr(6), {kInstant}, kStalledWrite,
     TPollOutcome::Ok, 1 + 6 + 1 + 2, Bytes{0xFF, 0x06}},
    // Writes that each take 100 ms use up the guard after 20 bytes.
    {"CrawlingWrites", 38400, {}, {150ms}, 100ms,
     TPollOutcome::NoReply, 1, Bytes(kRequestRegister1.begin(), kRequestRegister1.begin() + 20)},
};
// clang-format on

class PollBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(PollBounds, EndAsDescribed) {
  const BoundCase& c = GetParam();
  FakeClock clock;
  TimedPort port(clock, std::make_shared<testsupport::ScriptedLine>(c.reply), c.readTimes,
                 c.writeTime);

  const TPollResult result = PollRegister(port, 1, c.lineSpeed, clock);

  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(port.Line().ReadCount(), c.reads);
  EXPECT_EQ(port.Line().WrittenBytes(), c.wire);
  for (const Bytes& call : port.Line().WriteCalls()) {
    EXPECT_EQ(call.size(), 1U) << "every byte is written by a call of its own";
  }
}

INSTANTIATE_TEST_SUITE_P(Link, PollBounds, testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return info.param.name; });

// An endless drip of fill at any gap inside the read time-out: the poll ends within the fill
// limit and one read after the LF, and Stop (the poll under way, then the closing sequence)
// within 3 s.
struct DripCase {
  std::uint32_t lineSpeed;
  Duration gap;
};

constexpr DripCase kDripCases[] = {
    {9600, 1ms},  {9600, 60ms},  {9600, 120ms},  {9600, 149ms},
    {38400, 1ms}, {38400, 60ms}, {38400, 120ms}, {38400, 149ms},
};

TEST(EndlessFillDrip, EndsThePollWithinTheFillLimitAndStopWithinThreeSeconds) {
  constexpr Duration kStopLimit = 3s;
  for (const DripCase& c : kDripCases) {
    SCOPED_TRACE(testing::Message()
                 << c.lineSpeed << " bit/s, gap "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(c.gap).count() << " ms");
    FakeClock clock;
    // Each byte written takes its line time: 11 bits at the speed.
    const Duration byteTime = std::chrono::nanoseconds{11'000'000'000LL / c.lineSpeed};
    serial::PortHandle port = std::make_unique<TimedPort>(
        clock, std::make_shared<testsupport::ScriptedLine>(kEndlessFill),
        std::vector<Duration>{c.gap}, byteTime);

    EXPECT_EQ(PollRegister(*port, 1, c.lineSpeed, clock).Outcome, TPollOutcome::NoBlockEnd);
    const Duration request = static_cast<long>(kRequestRegister1.size()) * byteTime;
    EXPECT_LE(clock.Elapsed(), request + c.gap + linkwire::FillRunTimeLimit(c.lineSpeed) + c.gap);
    CloseLinkPort(port, clock);
    EXPECT_LE(clock.Elapsed(), kStopLimit);
  }
}

struct LimitCase {
  std::uint32_t lineSpeed;
  std::chrono::microseconds limit;  // 1,004 characters of 11 bits, rounded up, and 150 ms
};

constexpr LimitCase kLimitCases[] = {
    {38400, 437605us},   // under half a second
    {9600, 1300417us},   //
    {256000, 193141us},  //
    {110, 100550000us},  // the slowest speed offered
    {0, 100550000us},    // not known: reckoned as the slowest
};

TEST(FillRunTimeLimit, IsTheLongestRepliesLineTimeAndOneReadTimeout) {
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.lineSpeed);
    EXPECT_EQ(linkwire::FillRunTimeLimit(c.lineSpeed), c.limit);
  }
}

TEST(CloseLinkPort, OnALineThatTakesNoByteWritesOneClosingByteThenDrainsAndCloses) {
  FakeClock clock;
  auto line = std::make_shared<testsupport::ScriptedLine>();
  serial::PortHandle port =
      std::make_unique<TimedPort>(clock, line, std::vector<Duration>{kInstant}, kStalledWrite);

  CloseLinkPort(port, clock);

  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(line->WrittenBytes(), Bytes{0xFF});
  using Kind = PortEvent::Kind;
  EXPECT_EQ(line->EventKinds(),
            (std::vector<Kind>{Kind::Write, Kind::Flush, Kind::Escape, Kind::Close}));
  EXPECT_LE(clock.Elapsed(), linkwire::kFrameStallGuard + kStalledWrite);
}

}  // namespace
}  // namespace linktest
