/*
 * Plays the PC by hand against a running sim::ScaleClient and checks the counters, log entries and
 * timing it reports. A typical test fills a ScaleClientConfig, passes it to StartClient, takes
 * each request off the line with NextRequest, writes or withholds a reply through pc_, and then
 * lets Finished() wait for the final summary. The client keeps its own schedule meanwhile, so a
 * reply has to be written inside the reply time-out to count, and measured times are compared with
 * generous margins. Finished() needs a config.count, because it waits for a client that ends by
 * itself. The ScaleClientConfig tests at the end open no line and only validate settings.
 */
#include "scale_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "hand_frames.h"
#include "scale_fixture.h"

namespace {

using namespace simtest;
using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::Join;
using testsupport::kReplyFor123456;
using testsupport::kWeightRequest;
using testsupport::Repeat;

// The cases build a reply from a six-byte weight field and a tail of padding. Eleven tail bytes
// give the accepted length of 17; ten or twelve make the reply wrong.
Bytes ReplyWithTail(Bytes field, Bytes tail) { return Join({std::move(field), std::move(tail)}); }

struct ReplyCase {
  const char* name;
  std::string expectWeight;
  Bytes reply;  // empty: the PC stays silent
  // Counted from the moment the test has read the whole request, not from when the client began
  // sending it.
  std::chrono::milliseconds replyAfter;
  std::chrono::milliseconds timeout;
  // Totals over both requests of a run, so right, wrong and missing add up to kRequests in each
  // case.
  std::size_t right;
  std::size_t wrong;
  std::size_t missing;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ScaleReplyTest : public ScaleClientFixture,
                       public ::testing::WithParamInterface<ReplyCase> {};

constexpr std::size_t kRequests = 2;

TEST_P(ScaleReplyTest, JudgesEveryReply) {
  const ReplyCase& c = GetParam();
  sim::ScaleClientConfig config;
  config.expectWeight = c.expectWeight;
  config.count = kRequests;
  // Longer than the longest time-out in the table, 350 ms, so one window closes before the next
  // request. It also keeps the late reply, written at about 200 ms, clear of the second request,
  // which it could otherwise seem to answer.
  config.period = 400ms;
  config.replyTimeout = c.timeout;
  StartClient(config);

  for (std::size_t i = 0; i < kRequests; ++i) {
    SCOPED_TRACE("request " + std::to_string(i + 1));
    ASSERT_EQ(NextRequest().bytes, kWeightRequest);
    std::this_thread::sleep_for(c.replyAfter);
    if (!c.reply.empty()) {
      ASSERT_TRUE(pc_->Write(c.reply));
    }
  }
  const sim::ScaleSummary summary = Finished();
  EXPECT_EQ(summary.requests, kRequests);
  EXPECT_EQ(summary.right, c.right);
  EXPECT_EQ(summary.wrong, c.wrong);
  EXPECT_EQ(summary.missing, c.missing);
}

// The weight 123,456 as it travels: ASCII digits without the comma, last digit first, so 0x36
// ('6') leads.
const Bytes kField123456 = {0x36, 0x35, 0x34, 0x33, 0x32, 0x31};

// The wrong replies each break one property: digit order, weight, length by one byte either way,
// or the last padding byte. A reply that misses the window counts as missing and not as wrong, the
// same as silence. The field 0x30 0x30 0x37 0x32 0x30 0x30 reads backwards as 002,700.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScaleReplyTest,
    ::testing::Values(
        ReplyCase{"ExpectedWeight", "123,456", kReplyFor123456, 0ms, 100ms, 2, 0, 0},
        ReplyCase{"DigitsNotReversed", "123,456",
                  ReplyWithTail({0x31, 0x32, 0x33, 0x34, 0x35, 0x36}, Repeat(11, 0x30)), 0ms, 100ms,
                  0, 2, 0},
        ReplyCase{"OtherWeight", "123,456", ReplyWithTail(Repeat(6, 0x30), Repeat(11, 0x30)), 0ms,
                  100ms, 0, 2, 0},
        ReplyCase{"OneByteShort", "123,456", ReplyWithTail(kField123456, Repeat(10, 0x30)), 0ms,
                  100ms, 0, 2, 0},
        ReplyCase{"OneByteLong", "123,456", ReplyWithTail(kField123456, Repeat(12, 0x30)), 0ms,
                  100ms, 0, 2, 0},
        ReplyCase{"NoReply", "123,456", {}, 0ms, 100ms, 0, 0, 2},
        ReplyCase{"LateReply", "123,456", kReplyFor123456, 200ms, 100ms, 0, 0, 2},
        ReplyCase{"SlowButInTime", "123,456", kReplyFor123456, 150ms, 350ms, 2, 0, 0},
        ReplyCase{"AnyWeightWithTheRightShape", "",
                  ReplyWithTail({0x30, 0x30, 0x37, 0x32, 0x30, 0x30}, Repeat(11, 0x30)), 0ms, 100ms,
                  2, 0, 0},
        ReplyCase{"AnyWeightButPaddingWrong", "",
                  ReplyWithTail(kField123456, Join({Repeat(10, 0x30), {0x31}})), 0ms, 100ms, 0, 2,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

using ScaleClientTest = ScaleClientFixture;

// With a single reply, min and max are the same sample, so the two bounds box it in: more than 100
// ms and less than 400 ms for an answer written after 150 ms.
TEST_F(ScaleClientTest, LatencyRunsFromRequestToTheReplysLastByte) {
  constexpr auto kAnswerAfter = 150ms;
  sim::ScaleClientConfig config;
  config.expectWeight = "123,456";
  config.count = 1;
  config.replyTimeout = 400ms;
  StartClient(config);

  ASSERT_EQ(NextRequest().bytes, kWeightRequest);
  std::this_thread::sleep_for(kAnswerAfter);
  ASSERT_TRUE(pc_->Write(kReplyFor123456));
  const sim::ScaleSummary summary = Finished();
  ASSERT_EQ(summary.latency.count, 1u);
  EXPECT_GT(summary.latency.min, kAnswerAfter - 50ms);
  EXPECT_LT(summary.latency.max, kAnswerAfter + 250ms);
  EXPECT_EQ(summary.lastReply, kReplyFor123456);
}

TEST_F(ScaleClientTest, RepliesOutsideAWindowAreStray) {
  sim::ScaleClientConfig config;
  config.count = 2;  // the second request keeps the client listening after the first window
  config.period = 1000ms;
  config.replyTimeout = 50ms;
  StartClient(config);
  ASSERT_EQ(NextRequest().bytes, kWeightRequest);
  // Four times the 50 ms window, yet some 800 ms before the second request, so the reply falls
  // where no request is waiting for it.
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(pc_->Write(kReplyFor123456));
  // The bytes may be counted in several steps, so this waits for the full reply length before
  // looking at the other counters.
  ASSERT_TRUE(client_->WaitForSummary(
      [](const auto& s) { return s.strayBytes == kReplyFor123456.size(); }, 2s));
  EXPECT_EQ(client_->Summary().missing, 1u);

  // The request has to be read even though it gets no answer: one left on the line would be
  // counted as unread instead of missing.
  ASSERT_EQ(NextRequest().bytes, kWeightRequest);
  const sim::ScaleSummary summary = Finished();
  EXPECT_EQ(summary.missing, 2u);
  EXPECT_EQ(summary.right + summary.wrong, 0u);
}

// Silence is the right answer to a malformed request. A silent PC therefore scores 4 right, two
// answered and two rightly ignored, while a PC that answers everything scores 2 right and 2 wrong.
struct MalformedCase {
  const char* name;
  bool pcAnswersMalformed;
  std::size_t right;
  std::size_t wrong;
  std::size_t silentOnMalformed;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class ScaleMalformedTest : public ScaleClientFixture,
                           public ::testing::WithParamInterface<MalformedCase> {};

// Counts the positions that differ and adds the surplus length of the longer sequence. Eight bytes
// against seven with one changed byte give 1 + 8 - 7 = 2. Adding the larger size before
// subtracting the smaller keeps the unsigned sum from wrapping.
std::size_t Differences(const Bytes& a, const Bytes& b) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    count += a[i] != b[i] ? 1 : 0;
  }
  return count + std::max(a.size(), b.size()) - std::min(a.size(), b.size());
}

TEST_P(ScaleMalformedTest, EverySecondRequestHasOneByteChanged) {
  const MalformedCase& c = GetParam();
  constexpr std::size_t kCount = 4;
  sim::ScaleClientConfig config;
  config.expectWeight = "123,456";
  config.malformedEvery = 2;
  config.count = kCount;
  config.period = 250ms;
  StartClient(config);

  // Counts from 1 so that n % 2 matches malformedEvery: requests 2 and 4 are the changed ones.
  for (std::size_t n = 1; n <= kCount; ++n) {
    SCOPED_TRACE("request " + std::to_string(n));
    const Bytes request = NextRequest().bytes;
    const bool malformed = n % 2 == 0;
    EXPECT_EQ(Differences(request, kWeightRequest), malformed ? 1u : 0u);
    if (!malformed || c.pcAnswersMalformed) {
      ASSERT_TRUE(pc_->Write(kReplyFor123456));
    }
  }
  const sim::ScaleSummary summary = Finished();
  EXPECT_EQ(summary.requests, kCount);
  EXPECT_EQ(summary.malformedRequests, 2u);
  EXPECT_EQ(summary.right, c.right);
  EXPECT_EQ(summary.wrong, c.wrong);
  EXPECT_EQ(summary.missing, 0u);
  EXPECT_EQ(summary.silentOnMalformed, c.silentOnMalformed);
}

INSTANTIATE_TEST_SUITE_P(PcBehaviour, ScaleMalformedTest,
                         ::testing::Values(MalformedCase{"PcStaysSilent", false, 4, 0, 2},
                                           MalformedCase{"PcAnswersThemToo", true, 2, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestPacingCase {
  const char* name;
  int baud;
  std::chrono::milliseconds firstToLast;  // 7 character times of 12 bits (8E2)
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const RequestPacingCase& c, std::ostream* os) { *os << c.name; }

class ScaleRequestPacingTest : public ScaleClientFixture,
                               public ::testing::WithParamInterface<RequestPacingCase> {};

// Measures from the first byte's arrival to the last, which leaves the client's start-up time out.
// Eight bytes have seven gaps, so 1200 baud gives 70 ms, accepted between 20 and 220 ms.
TEST_P(ScaleRequestPacingTest, RequestComesAtTheLinesPace) {
  const RequestPacingCase& c = GetParam();
  sim::ScaleClientConfig config;
  config.count = 1;
  config.baud = c.baud;
  StartClient(config);

  const TimedBytes request = NextRequest();
  ASSERT_EQ(request.bytes, kWeightRequest);
  const auto span = request.arrivals.back() - request.arrivals.front();
  EXPECT_GT(span, c.firstToLast - 50ms);
  EXPECT_LT(span, c.firstToLast + 150ms);
  Finished();
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScaleRequestPacingTest,
                         ::testing::Values(RequestPacingCase{"Unpaced", 0, 0ms},
                                           // 12 bits at 1200 bit/s: 10 ms a byte.
                                           RequestPacingCase{"At1200", 1200, 70ms}),
                         [](const auto& info) { return std::string(info.param.name); });

// The log holds one entry per byte. It is read after the client has finished, and the PC writes
// nothing, so the eight request bytes are all it may contain.
TEST_F(ScaleClientTest, UnpacedRequestIsOneWriteOfEightBytes) {
  sim::ScaleClientConfig config;
  config.count = 1;
  StartClient(config);
  ASSERT_EQ(NextRequest().bytes, kWeightRequest);
  Finished();
  const auto entries = client_->Log().Entries();
  ASSERT_EQ(entries.size(), kWeightRequest.size());
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.direction, sim::Direction::ToPc);
    EXPECT_EQ(entry.time, entries.front().time);  // one write, one time stamp
  }
}

struct BurstCase {
  const char* name;
  std::size_t burst;
  std::chrono::milliseconds pause;
};

// ctest lists the case by its name.
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class ScaleBurstTest : public ScaleClientFixture,
                       public ::testing::WithParamInterface<BurstCase> {};

// Gaps run from one request's first byte to the next one's. The pause replaces the period and is
// not added to it: with 600 ms the gap must stay under 700 ms, which 150 + 600 would exceed. Seven
// requests with bursts of three put the long gaps after requests 3 and 6, so a second burst is
// checked as well.
TEST_P(ScaleBurstTest, TheLineIsSilentForThePauseAfterEveryBurst) {
  const BurstCase& c = GetParam();
  constexpr std::size_t kCount = 7;
  constexpr auto kPeriod = 150ms;
  sim::ScaleClientConfig config;
  config.count = kCount;
  config.period = kPeriod;
  config.replyTimeout = 50ms;
  config.burst = c.burst;
  config.pause = c.pause;
  StartClient(config);

  std::vector<TestClock::time_point> arrivals;
  for (std::size_t i = 0; i < kCount; ++i) {
    const TimedBytes request = NextRequest();
    ASSERT_EQ(request.bytes, kWeightRequest) << "request " << i + 1;
    arrivals.push_back(request.arrivals.front());
    ASSERT_TRUE(pc_->Write(kReplyFor123456));
  }
  for (std::size_t n = 1; n < kCount; ++n) {
    SCOPED_TRACE("gap after request " + std::to_string(n));
    const auto expected = n % c.burst == 0 ? c.pause : kPeriod;
    const auto gap = arrivals[n] - arrivals[n - 1];
    EXPECT_GT(gap, expected - 50ms);
    EXPECT_LT(gap, expected + 100ms);
  }
  EXPECT_EQ(Finished().right, kCount);
}

INSTANTIATE_TEST_SUITE_P(Bursts, ScaleBurstTest,
                         ::testing::Values(BurstCase{"PauseAfterEveryThird", 3, 600ms},
                                           BurstCase{"PauseAfterEachOne", 1, 400ms}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurstConfigCase {
  std::size_t burst;
  std::chrono::milliseconds pause;
  bool valid;
};

// Both zero means no bursts; one without the other is refused. The last case sets both, but its
// pause is one millisecond over an hour. An empty result from the validation means the
// configuration is accepted.
TEST(ScaleClientConfig, ABurstAndItsPauseComeTogether) {
  for (const BurstConfigCase& c : {BurstConfigCase{0, 0ms, true}, BurstConfigCase{3, 100ms, true},
                                   BurstConfigCase{3, 0ms, false}, BurstConfigCase{0, 100ms, false},
                                   BurstConfigCase{3, 3'600'001ms, false}}) {
    SCOPED_TRACE("burst " + std::to_string(c.burst) + ", pause " + std::to_string(c.pause.count()) +
                 " ms");
    sim::ScaleClientConfig config;
    config.burst = c.burst;
    config.pause = c.pause;
    EXPECT_EQ(sim::ValidateScaleClientConfig(config).empty(), c.valid);
  }
}

TEST(ScaleClientConfig, RefusesAWeightThatIsNotThreeDigitsCommaThreeDigits) {
  for (const char* weight : {"123456", "12,3456", "1234,56", "12a,456", "123,45", "123.456"}) {
    SCOPED_TRACE(weight);
    sim::ScaleClientConfig config;
    config.expectWeight = weight;
    EXPECT_FALSE(sim::ValidateScaleClientConfig(config).empty());
  }
  // All zeros still has the required shape, so the check concerns the format and not the value.
  sim::ScaleClientConfig config;
  config.expectWeight = "000,000";
  EXPECT_TRUE(sim::ValidateScaleClientConfig(config).empty());
}

}  // namespace
