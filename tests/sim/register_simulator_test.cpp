/*
 * Drives the register simulator from the PC's end of a line and checks the bytes that come back,
 * the counters in its summary and its wire log. A typical test starts the register with a
 * configuration, polls it or writes frames by hand, and waits for a counter to reach its value
 * before it takes the summary, because bytes on the line do not prove that the counters have
 * caught up. The random choice of faults is checked first on bare generators and then over a whole
 * run on the line.
 */
#include "register_simulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>

#include "register_fixture.h"

namespace {

using namespace simtest;
using sim::FaultChoice;
using sim::ReplyFault;

// The data block "123456" and its checksum: 0x31 + ... + 0x36 = 0x0135, low byte first.
const Bytes kId = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36};
const Bytes kIdChecksum = {0x35, 0x01};

// LF and 100 data bytes: one more than the PC's reply buffer holds beside the CR.
Bytes EndlessBlock() {
  Bytes bytes = {0x0A};
  for (std::size_t i = 0; i < 100; ++i) {
    // The index wraps round the six digits: 100 bytes are 16 whole blocks and then 1234, with no
    // CR anywhere.
    bytes.push_back(kId[i % kId.size()]);
  }
  return bytes;
}

// The identification and the extra data together make up the data block; expected holds all that
// the PC may read, and is empty for silence.
struct ReplyCase {
  const char* name;
  ReplyFault fault;
  std::string identification;
  std::string extra;
  Bytes expected;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RegisterReplyTest : public RegisterFixture,
                          public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(RegisterReplyTest, SendsExactlyTheBytesOfItsKind) {
  const ReplyCase& c = GetParam();
  sim::RegisterConfig config;
  config.identification = c.identification;
  config.extra = c.extra;
  config.fault = FaultChoice{c.fault, false};
  StartRegister(config);

  // Poll reads on until the line is quiet, so the comparison also fails on a byte too many, not
  // just on a wrong or lacking one.
  EXPECT_EQ(Poll(1), c.expected);
  const auto kind = static_cast<std::size_t>(c.fault);
  ASSERT_TRUE(WaitFor([&](const auto& s) { return s.replies[kind] == 1; }));
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.requests, 1u);
  // The good reply is a kind in the replies array too, but must not count as a fault.
  EXPECT_EQ(summary.FaultsInjected(), c.fault == ReplyFault::None ? 0u : 1u);
  // A silent reply sends nothing whose delay could be measured, so it must leave no latency
  // sample.
  EXPECT_EQ(summary.latency.count, c.expected.empty() ? 0u : 1u);
}

// The cases fix the edges of the format. An empty block still has its CR and a checksum of 00 00.
// NoChecksum sends the low byte 35 and leaves out the 01. FfNoise keeps the checksum 35 01, so the
// FF bytes are not part of the sum.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, RegisterReplyTest,
    ::testing::Values(
        ReplyCase{"Good", ReplyFault::None, "123456", "", Join({{0x0A}, kId, {0x0D}, kIdChecksum})},
        ReplyCase{"GoodWithExtraData", ReplyFault::None, "123456", "789",
                  // 0x31 + ... + 0x39 = 0x01DD
                  Join({{0x0A}, kId, {0x37, 0x38, 0x39, 0x0D, 0xDD, 0x01}})},
        ReplyCase{"GoodWithEmptyBlock", ReplyFault::None, "", "", {0x0A, 0x0D, 0x00, 0x00}},
        ReplyCase{"Silent", ReplyFault::Silent, "123456", "", {}},
        ReplyCase{"BadStart", ReplyFault::BadStart, "123456", "", {0x15}},
        ReplyCase{"NoCr", ReplyFault::NoCr, "123456", "", Join({{0x0A}, kId})},
        ReplyCase{"NoChecksum", ReplyFault::NoChecksum, "123456", "",
                  Join({{0x0A}, kId, {0x0D, 0x35}})},
        ReplyCase{"Trailing", ReplyFault::Trailing, "123456", "",
                  Join({{0x0A}, kId, {0x0D}, kIdChecksum, {0x55, 0xAA}})},
        ReplyCase{"FfNoise",
                  ReplyFault::FfNoise,
                  "123456",
                  "",
                  {0x0A, 0xFF, 0xFF, 0x31, 0xFF, 0x32, 0xFF, 0x33, 0xFF, 0x34, 0xFF, 0x35, 0xFF,
                   0x36, 0xFF, 0xFF, 0x0D, 0x35, 0x01}},
        ReplyCase{"Endless", ReplyFault::Endless, "123456", "", EndlessBlock()}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a value in answers, the register replies to whatever number is polled.
struct NumberCase {
  const char* name;
  std::optional<int> answers;
  int polled;
  bool answered;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class RegisterNumberTest : public RegisterFixture,
                           public ::testing::WithParamInterface<NumberCase> {};

// A request for another register gets no reply, yet it must still be counted and its number
// recorded; this tells a deliberate silence from a frame that was not recognised.
TEST_P(RegisterNumberTest, AnswersOnlyItsNumber) {
  const NumberCase& c = GetParam();
  sim::RegisterConfig config;
  config.number = c.answers;
  StartRegister(config);

  const Bytes reply = Poll(c.polled);
  EXPECT_EQ(reply.empty(), !c.answered);
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.requests == 1; }));
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.lastRequestNumber, c.polled);
  EXPECT_EQ(summary.requestsForOthers, c.answered ? 0u : 1u);
}

// The pairs catch a comparison that looks at part of the number: 5 and 15 share the units digit,
// 16 and 61 have the same digits in another order. Zero must work as a number of its own and not
// as a sign for any number.
INSTANTIATE_TEST_SUITE_P(Numbers, RegisterNumberTest,
                         ::testing::Values(NumberCase{"Own", 5, 5, true},
                                           NumberCase{"OneBelow", 5, 4, false},
                                           NumberCase{"SameUnitsDigit", 5, 15, false},
                                           NumberCase{"DigitsSwapped", 16, 61, false},
                                           NumberCase{"ZeroIsANumber", 0, 0, true},
                                           NumberCase{"AnyNumberZero", std::nullopt, 0, true},
                                           NumberCase{"AnyNumberSixteen", std::nullopt, 16, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using RegisterCountTest = RegisterFixture;

TEST_F(RegisterCountTest, CountsEveryFrameThePcWrites) {
  StartRegister({});
  const Bytes goodReply = Join({{0x0A}, kId, {0x0D}, kIdChecksum});
  ASSERT_EQ(Poll(1), goodReply);
  ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  ASSERT_EQ(Poll(2), goodReply);
  // The two stray bytes sit between two valid frames: they must count as one malformed run, not
  // two, and must not keep the closing sequence after them from being recognised.
  ASSERT_TRUE(pc_->Write(Join({kAcknowledgement, {0x42, 0x43}, kClosingSequence}), true));

  ASSERT_TRUE(WaitFor([](const auto& s) { return s.closings == 1; }));
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.requests, 2u);
  EXPECT_EQ(summary.acknowledgements, 2u);
  EXPECT_EQ(summary.closings, 1u);
  EXPECT_EQ(summary.malformed, 1u);
  EXPECT_EQ(summary.replies[static_cast<std::size_t>(ReplyFault::None)], 2u);
  EXPECT_EQ(summary.repliesDelivered, 2u);
  EXPECT_EQ(summary.acknowledgedGood, 2u);
  EXPECT_EQ(summary.bytesToPc, 2 * goodReply.size());
  // The 2 stands for the stray bytes, which belong to the bytes received although they form no
  // frame.
  EXPECT_EQ(summary.bytesFromPc,
            2 * RequestFrame(1).size() + 2 * kAcknowledgement.size() + 2 + kClosingSequence.size());
}

// The PC reads each trailing byte as the first byte of a later poll's reply and gives that
// poll up at once; a reply to such a poll would only queue up behind the byte.
TEST_F(RegisterCountTest, TrailingBytesHoldBackAsManyRequests) {
  sim::RegisterConfig config;
  config.fault = FaultChoice{ReplyFault::Trailing, false};
  StartRegister(config);
  const Bytes trailingReply = Join({{0x0A}, kId, {0x0D}, kIdChecksum, {0x55, 0xAA}});

  ASSERT_EQ(Poll(1), trailingReply);
  ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  // The trailing bytes 55 and AA hold back one request each, so the next two polls stay empty and
  // the one after them is answered again.
  EXPECT_TRUE(Poll(1).empty());
  EXPECT_TRUE(Poll(2).empty()) << "held back whatever the number";
  EXPECT_EQ(Poll(1), trailingReply);

  // Requests held back are still requests: the four are two answered and two held back. The second
  // reply is never acknowledged here, so acknowledgedGood stays at 1.
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.requests == 4; }));
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.repliesHeldBack, 2u);
  EXPECT_EQ(summary.replies[static_cast<std::size_t>(ReplyFault::Trailing)], 2u);
  EXPECT_EQ(summary.acknowledgedGood, 1u);
  EXPECT_EQ(summary.acknowledgementsUnasked, 0u);
}

enum class PcNext { Acknowledgement, Request, Closing };

// The last three fields are the counters expected after the one frame that follows the reply.
struct VerdictCase {
  const char* name;
  ReplyFault fault;
  PcNext next;  // what the PC writes after reading the reply
  std::size_t acknowledgedGood;
  std::size_t acknowledgedFaulty;
  std::size_t unacknowledged;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class RegisterVerdictTest : public RegisterFixture,
                            public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(RegisterVerdictTest, ThePcsNextFrameTellsWhatItMadeOfTheReply) {
  const VerdictCase& c = GetParam();
  sim::RegisterConfig config;
  config.fault = FaultChoice{c.fault, false};
  StartRegister(config);
  // The reply itself is not checked, as some kinds send none; the call matters because it waits
  // until the line is quiet before the next frame goes out.
  Poll(1);
  const Bytes next = c.next == PcNext::Acknowledgement ? kAcknowledgement
                     : c.next == PcNext::Request       ? RequestFrame(1)
                                                       : kClosingSequence;
  ASSERT_TRUE(pc_->Write(next, true));
  // One condition serves all three frames: an acknowledgement or a closing brings the sum to 1,
  // and a request is the second after the poll above.
  ASSERT_TRUE(WaitFor(
      [](const auto& s) { return s.acknowledgements + s.closings == 1 || s.requests == 2; }));

  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.acknowledgedGood, c.acknowledgedGood);
  EXPECT_EQ(summary.acknowledgedFaulty, c.acknowledgedFaulty);
  EXPECT_EQ(summary.unacknowledged, c.unacknowledged);
  EXPECT_EQ(summary.acknowledgementsUnasked, 0u);
}

// A good reply that is not acknowledged counts as unacknowledged, whereas a faulty one that is
// passed over counts nowhere, since the PC was right to reject it. FfNoise is an injected fault
// but still a valid reply, so its acknowledgement counts as good; acknowledging silence counts as
// faulty.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegisterVerdictTest,
    ::testing::Values(
        VerdictCase{"GoodAcknowledged", ReplyFault::None, PcNext::Acknowledgement, 1, 0, 0},
        VerdictCase{"GoodFollowedByARequest", ReplyFault::None, PcNext::Request, 0, 0, 1},
        VerdictCase{"GoodFollowedByTheClosing", ReplyFault::None, PcNext::Closing, 0, 0, 1},
        VerdictCase{"FfNoiseAcknowledged", ReplyFault::FfNoise, PcNext::Acknowledgement, 1, 0, 0},
        VerdictCase{"NoChecksumAcknowledged", ReplyFault::NoChecksum, PcNext::Acknowledgement, 0, 1,
                    0},
        VerdictCase{"SilenceAcknowledged", ReplyFault::Silent, PcNext::Acknowledgement, 0, 1, 0},
        VerdictCase{"NoCrFollowedByARequest", ReplyFault::NoCr, PcNext::Request, 0, 0, 0},
        VerdictCase{"EndlessFollowedByTheClosing", ReplyFault::Endless, PcNext::Closing, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the three acknowledgements, the first comes before any reply and the last after the only
// reply has been used up, which leaves two unasked and one good.
TEST_F(RegisterCountTest, AnAcknowledgementWithNoReplyAwaitingIsCountedApart) {
  StartRegister({});
  ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  ASSERT_EQ(Poll(1), Join({{0x0A}, kId, {0x0D}, kIdChecksum}));
  ASSERT_TRUE(pc_->Write(Join({kAcknowledgement, kAcknowledgement}), true));
  ASSERT_TRUE(WaitFor([](const auto& s) { return s.acknowledgements == 3; }));
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.acknowledgementsUnasked, 2u);
  EXPECT_EQ(summary.acknowledgedGood, 1u);
}

TEST_F(RegisterCountTest, WireLogHoldsTheExactBytesOfBothDirections) {
  StartRegister({});
  const Bytes reply = Poll(7);
  const Bytes written = Join({RequestFrame(7), kAcknowledgement});
  ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  // An acknowledgement brings no reply to read, so the test waits for the log itself to hold all
  // the written bytes.
  ASSERT_TRUE(register_->Log().WaitForCount(sim::Direction::FromPc, written.size(), kSummaryWait));

  EXPECT_EQ(register_->Log().Bytes(sim::Direction::FromPc), written);
  EXPECT_EQ(register_->Log().Bytes(sim::Direction::ToPc), reply);
  const auto entries = register_->Log().Entries();
  // The log keeps one entry per byte, with both directions in a single sequence.
  ASSERT_EQ(entries.size(), written.size() + reply.size());
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Equal times are allowed, as neighbouring bytes may carry the same one.
    EXPECT_LE(entries[i - 1].time, entries[i].time) << "entry " << i;
  }
}

TEST_F(RegisterCountTest, StopCountsWhatThePcHadAlreadyWritten) {
  StartRegister({});
  ASSERT_TRUE(pc_->Write(Join({kAcknowledgement, kClosingSequence})));
  // There is deliberately no wait before Stop: it must take in what is still queued on the line
  // before the summary is final.
  register_->Stop();
  const sim::RegisterSummary summary = register_->Summary();
  EXPECT_EQ(summary.acknowledgements, 1u);
  EXPECT_EQ(summary.closings, 1u);
}

// The run's end for --expect-polls: reported once, at the acknowledgement that meets the
// count, not at the ones before or after it.
TEST_F(RegisterCountTest, ReportsFinishedOnceAtTheAcknowledgementThatMeetsTheCount) {
  std::atomic<int> finished{0};
  sim::RegisterConfig config;
  // With a count of 2, the three rounds below expect 0, 1 and 1 calls.
  config.finishAfterAcknowledgements = 2;
  config.onFinished = [&finished] { ++finished; };
  StartRegister(config);
  for (std::size_t polls = 1; polls <= 3; ++polls) {
    ASSERT_FALSE(Poll(1).empty());
    ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
    ASSERT_TRUE(WaitFor([&](const auto& s) { return s.acknowledgements == polls; }));
    // Checking straight after the wait relies on the callback having run by the time the summary
    // shows the acknowledgement.
    EXPECT_EQ(finished.load(), polls < 2 ? 0 : 1) << "after " << polls << " polls";
  }
}

// A CR ends the data block on the line, so one inside it would cut the block short. The line is
// opened by hand because StartRegister asserts that the start succeeds; Start must refuse the
// configuration even when the caller has not validated it.
TEST_F(RegisterCountTest, RefusesADataBlockWithCarriageReturn) {
  SimulatorLine line = OpenSimulatorLine(sim::kRegisterDefaultBaud, sim::kRegisterLineFormat);
  ASSERT_TRUE(line.endpoint) << line.error;
  sim::RegisterConfig config;
  config.identification = "12\r456";
  EXPECT_FALSE(sim::ValidateRegisterConfig(config).empty());
  sim::RegisterSimulator refused(std::move(*line.endpoint), config);
  EXPECT_FALSE(refused.Start());
}

TEST(RandomFault, SameSeedGivesTheSameMix) {
  std::mt19937 first(42);
  std::mt19937 second(42);
  for (int draw = 0; draw < 200; ++draw) {
    ASSERT_EQ(sim::DrawFault(first), sim::DrawFault(second)) << "draw " << draw;
  }
}

// The fixed seed makes the outcome repeatable instead of a matter of luck; 800 draws leave ample
// room for each kind to turn up.
TEST(RandomFault, MixHoldsEveryKindIncludingTheGoodReply) {
  std::mt19937 generator(7);
  std::array<int, sim::kReplyFaultCount> seen{};
  for (int draw = 0; draw < 800; ++draw) {
    ++seen[static_cast<std::size_t>(sim::DrawFault(generator))];
  }
  for (std::size_t kind = 0; kind < seen.size(); ++kind) {
    EXPECT_GT(seen[kind], 0) << sim::FaultName(static_cast<ReplyFault>(kind));
  }
}

// Two seeds may well agree on single draws, so one difference within 50 draws is enough.
TEST(RandomFault, DifferentSeedsGiveDifferentMixes) {
  std::mt19937 first(1);
  std::mt19937 second(2);
  bool differ = false;
  for (int draw = 0; draw < 50 && !differ; ++draw) {
    differ = sim::DrawFault(first) != sim::DrawFault(second);
  }
  EXPECT_TRUE(differ);
}

class RegisterRandomTest : public RegisterFixture {
 protected:
  // Unpaced replies come out in one write; only the order of the bytes is compared, so a
  // reply that straddles two reads does no harm.
  static constexpr auto kShortQuiet = 60ms;

  // The bytes of a run of polls against a register seeded with seed.
  Bytes RunOfReplies(std::uint32_t seed, int polls) {
    sim::RegisterConfig config;
    config.fault = FaultChoice{ReplyFault::None, true};
    config.seed = seed;
    StartRegister(config);
    Bytes all;
    for (int poll = 0; poll < polls; ++poll) {
      // Silent and held-back polls add nothing to the run, so its bytes do not show where one poll
      // ends and the next begins.
      const Bytes reply = Poll(1, kShortQuiet);
      all.insert(all.end(), reply.begin(), reply.end());
    }
    // Stopping makes the summary final, while the register stays in place so that the caller can
    // still read it.
    register_->Stop();
    return all;
  }
};

TEST_F(RegisterRandomTest, SeededMixRepeatsOnTheLine) {
  constexpr int kPolls = 16;
  const Bytes first = RunOfReplies(3, kPolls);
  // The summary must be copied now, because the second run replaces the register.
  const sim::RegisterSummary firstSummary = register_->Summary();
  const Bytes second = RunOfReplies(3, kPolls);
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstSummary.replies, register_->Summary().replies);
  // Guards against a mix of good replies alone, which would repeat whatever the seed did.
  EXPECT_GT(firstSummary.FaultsInjected(), 0u);
}

}  // namespace
