// The scale run table over a real pseudo-terminal, and runs against the simulator's scale
// client.
//
// The PC's side opens the slave through the serial layer, as the scale test's Start does. For
// the table, the test itself plays the register on the master between passes; the scale
// client sends its requests on its own and judges every reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "com_port_override.h"
#include "pty_pair.h"
#include "scale_client.h"
#include "scale_pass_cases.h"
#include "scale_protocol.h"
#include "system_ports.h"

namespace scaletest {
namespace {

using namespace std::chrono_literals;
using testsupport::ComPortOverride;
using testsupport::PtyPair;

// A pass reads one byte, then the other seven of a request.
constexpr std::size_t kRequestLength = 8;

// Bounds that hold on a busy machine; none of them is a speed requirement.
constexpr auto kWireWait = 5s;
constexpr auto kExtraBytesGrace = 100ms;
constexpr auto kClientRunLimit = 30s;
constexpr std::size_t kPassLimit = 1000;

// The test's COM port opened as Start opens it; a ComPortOverride points it at the line.
bool OpenPcSide(TScalePort& port, TRequestBuffer& buffer) {
  return OpenScalePort(serial::SystemPorts(), port, testsupport::kTestPortIndex, buffer);
}

// The bytes of a script between its silences.
std::vector<Bytes> Stretches(const LineScript& script) {
  std::vector<Bytes> stretches(1);
  for (const LineStep& step : script) {
    if (step.kind == LineStep::Kind::Silence) {
      stretches.emplace_back();
    } else {
      stretches.back().insert(stretches.back().end(), step.bytes.begin(), step.bytes.end());
    }
  }
  return stretches;
}

// Plays a script on the master the way a scripted line delivers it: a stretch of bytes waits
// on the line, and the next stretch follows only once a read of the PC has found the line
// empty, which is what a silence stands for.
class LinePlayer {
 public:
  LinePlayer(PtyPair& pair, const LineScript& script) : pair_(pair), stretches_(Stretches(script)) {
    PlayNextStretch();
  }

  // After each pass: the pass took a byte and up to seven more of those waiting; when fewer
  // than a request's length waited, one of its reads met the empty line.
  void PassEnded() {
    const bool metEmptyLine = waiting_ < kRequestLength;
    waiting_ -= std::min(waiting_, kRequestLength);
    if (metEmptyLine) {
      PlayNextStretch();
    }
  }

 private:
  void PlayNextStretch() {
    if (next_ < stretches_.size()) {
      const Bytes& stretch = stretches_[next_++];
      EXPECT_TRUE(pair_.WriteToMaster(stretch));
      waiting_ += stretch.size();
    }
  }

  PtyPair& pair_;
  const std::vector<Bytes> stretches_;
  std::size_t next_ = 0;
  std::size_t waiting_ = 0;
};

std::vector<RunCase> PlayableRunCases() {
  std::vector<RunCase> playable;
  std::copy_if(kRunCases.begin(), kRunCases.end(), std::back_inserter(playable),
               [](const RunCase& c) { return PlayableOnLine(c.line); });
  return playable;
}

class ScaleRunOverPseudoTerminal : public testing::TestWithParam<RunCase> {};

TEST_P(ScaleRunOverPseudoTerminal, EachPassEndsAsDescribed) {
  const RunCase& c = GetParam();
  PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  TScalePort port{};
  TRequestBuffer buffer{};
  const ComPortOverride line(pair.SlavePath());
  ASSERT_TRUE(OpenPcSide(port, buffer)) << serial::SystemPorts().LastError().osText;
  LinePlayer player(pair, c.line);

  for (std::size_t i = 0; i < c.passes.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i + 1));
    std::size_t notifications = 0;
    const TScalePassOutcome outcome =
        ServeScalePass(*port.Handle, buffer, c.weightText, [&] { ++notifications; });
    EXPECT_EQ(outcome, c.passes[i]);
    EXPECT_EQ(notifications, c.passes[i] == TScalePassOutcome::NoRequest ? 0U : 1U);
    player.PassEnded();
  }

  const Bytes expected = Join(c.writes);
  EXPECT_EQ(pair.ReadFromMaster(expected.size(), kWireWait), expected);
  EXPECT_TRUE(pair.ReadFromMaster(1, kExtraBytesGrace).empty()) << "nothing more is written";
  CloseScalePort(port);
  EXPECT_EQ(port.Handle, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleRunOverPseudoTerminal, testing::ValuesIn(PlayableRunCases()),
                         [](const auto& info) { return info.param.name; });

// Runs against the scale client: it sends requests at its period, every third one malformed,
// and judges each reply against the weight it expects.
constexpr std::string_view kExpectedWeight = "123,456";
constexpr std::size_t kMalformedEvery = 3;
constexpr auto kRequestPeriod = 250ms;
constexpr auto kReplyTimeout = 200ms;

struct ClientCase {
  std::string name;
  std::string pcWeight;  // what the PC's weight box holds
  std::size_t requests;
  std::size_t right;
  std::size_t wrong;
  Bytes lastReply;  // the last reply the client received
};

std::ostream& operator<<(std::ostream& out, const ClientCase& c) { return out << c.name; }

const std::vector<ClientCase> kClientCases = {
    // Malformed requests are right when the PC stays silent.
    {"ExpectedWeightIsRightEveryTime", "123,456", 9, 9, 0,
     Join({{0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail})},
    {"OtherWeightIsWrongButSilenceOnMalformedIsRight", "123,457", 6, 2, 4,
     Join({{0x37, 0x35, 0x34, 0x33, 0x32, 0x31}, kWeightReplyTail})},
};

class ScaleRunAgainstClient : public testing::TestWithParam<ClientCase> {};

TEST_P(ScaleRunAgainstClient, ClientCountsEachReply) {
  const ClientCase& c = GetParam();
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  sim::ScaleClientConfig config;
  config.period = kRequestPeriod;
  config.replyTimeout = kReplyTimeout;
  config.malformedEvery = kMalformedEvery;
  config.expectWeight = kExpectedWeight;
  config.count = c.requests;
  sim::ScaleClient client(std::move(*opened.endpoint), config);
  TScalePort port{};
  TRequestBuffer buffer{};
  const ComPortOverride line(client.PeerPath());
  ASSERT_TRUE(OpenPcSide(port, buffer)) << serial::SystemPorts().LastError().osText;
  ASSERT_TRUE(client.Start());

  std::size_t answered = 0;
  std::size_t badRequests = 0;
  const auto deadline = std::chrono::steady_clock::now() + kClientRunLimit;
  for (std::size_t pass = 0; pass < kPassLimit && std::chrono::steady_clock::now() < deadline &&
                             !client.Summary().finished;
       ++pass) {
    const TScalePassOutcome outcome = ServeScalePass(*port.Handle, buffer, c.pcWeight, nullptr);
    answered += outcome == TScalePassOutcome::Answered ? 1 : 0;
    badRequests += outcome == TScalePassOutcome::BadRequest ? 1 : 0;
  }
  CloseScalePort(port);
  client.Stop();

  const sim::ScaleSummary summary = client.Summary();
  const std::size_t malformed = c.requests / kMalformedEvery;
  EXPECT_TRUE(summary.finished);
  EXPECT_EQ(summary.requests, c.requests);
  EXPECT_EQ(summary.malformedRequests, malformed);
  EXPECT_EQ(summary.right, c.right);
  EXPECT_EQ(summary.wrong, c.wrong);
  EXPECT_EQ(summary.missing, 0U);
  EXPECT_EQ(summary.silentOnMalformed, malformed);
  EXPECT_EQ(summary.strayBytes, 0U);
  EXPECT_EQ(answered, c.requests - malformed);
  EXPECT_EQ(badRequests, malformed);
  EXPECT_EQ(summary.lastReply, c.lastReply);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleRunAgainstClient, testing::ValuesIn(kClientCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace scaletest
