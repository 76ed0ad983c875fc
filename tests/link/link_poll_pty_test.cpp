// The poll tables over a real pseudo-terminal, and polls of the register simulator.
//
// The PC's side opens the slave through the serial layer, as the link test's Start does. For
// the tables, a small peer on the master plays each case's reply once the request has
// arrived; the simulator writes its frames on its own and logs every byte the PC sends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "case_name.h"
#include "com_port_override.h"
#include "hand_frames.h"
#include "link_poll_cases.h"
#include "link_protocol.h"
#include "pty_pair.h"
#include "register_simulator.h"
#include "system_ports.h"

namespace linktest {
namespace {

using namespace std::chrono_literals;
using testsupport::ComPortOverride;
using testsupport::PtyPair;

// Bounds that hold on a busy machine; none of them is a speed requirement.
constexpr auto kPeerLifetime = 30s;       // a peer never outlives this
constexpr auto kPeerSlice = 2ms;          // how long the peer waits for the PC per turn
constexpr auto kWireWait = 5s;            // for the PC's bytes to reach the far end
constexpr auto kExtraBytesGrace = 100ms;  // for bytes the PC should not have written
constexpr std::size_t kPeerReadChunk = 256;
constexpr std::size_t kEndlessChunk = 256;

// The test's COM port opened as Start opens it; a ComPortOverride points it at the line.
serial::PortHandle OpenPcSide() {
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};
  return OpenLinkPort(serial::SystemPorts(), testsupport::kTestPortIndex, kLinkSpeedText, timeouts,
                      dcb);
}

std::size_t CountFrames(const Bytes& wire, const Bytes& frame) {
  std::size_t count = 0;
  for (auto at = wire.begin();
       (at = std::search(at, wire.end(), frame.begin(), frame.end())) != wire.end();
       at += static_cast<std::ptrdiff_t>(frame.size())) {
    ++count;
  }
  return count;
}

// The register's end of the pseudo-terminal for one line script. It speaks only after the
// PC's request: the script's bytes go out once the first request has arrived, and a Silence
// keeps the line quiet until the PC writes its next request (a poll that met the silence has
// ended by then). An Endless step floods the line until the peer is stopped. Every byte the
// PC writes is recorded.
class ReplyPeer {
 public:
  ReplyPeer(PtyPair& pair, LineScript script, Bytes request)
      : pair_(pair), script_(std::move(script)), request_(std::move(request)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~ReplyPeer() { Stop(); }
  ReplyPeer(const ReplyPeer&) = delete;
  ReplyPeer& operator=(const ReplyPeer&) = delete;

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  // Everything the PC wrote, once at least count bytes have come (or the wait ran out) and a
  // grace time for any byte beyond them has passed.
  Bytes WireOf(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kWireWait, [&] { return wire_.size() >= count; });
    changed_.wait_for(lock, kExtraBytesGrace, [&] { return wire_.size() > count; });
    return wire_;
  }

 private:
  void Run() {
    const auto deadline = std::chrono::steady_clock::now() + kPeerLifetime;
    std::size_t next = 0;
    std::size_t requestsAwaited = 1;
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      const Bytes got = pair_.ReadFromMaster(kPeerReadChunk, kPeerSlice);
      std::size_t requests = 0;
      {
        const std::lock_guard lock(mutex_);
        wire_.insert(wire_.end(), got.begin(), got.end());
        requests = CountFrames(wire_, request_);
      }
      changed_.notify_all();
      while (next < script_.size() && requests >= requestsAwaited) {
        const LineStep& step = script_[next];
        if (step.kind == LineStep::Kind::Endless) {
          Flood(step.bytes.front());
          break;  // never used up
        }
        if (step.kind == LineStep::Kind::Silence) {
          ++requestsAwaited;
        } else if (!pair_.WriteToMaster(step.bytes)) {
          ADD_FAILURE() << "the pseudo-terminal did not take the reply";
        }
        ++next;
      }
    }
  }

  // As many bytes as the line takes now, without waiting for room.
  void Flood(std::uint8_t value) {
    const Bytes chunk(kEndlessChunk, value);
    [[maybe_unused]] const ssize_t put = write(pair_.MasterFd(), chunk.data(), chunk.size());
  }

  PtyPair& pair_;
  const LineScript script_;
  const Bytes request_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Bytes wire_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

template <typename Case>
std::vector<Case> PlayableCases(const std::vector<Case>& cases) {
  std::vector<Case> playable;
  std::copy_if(cases.begin(), cases.end(), std::back_inserter(playable),
               [](const Case& c) { return PlayableOnLine(c.reply); });
  return playable;
}

std::vector<PollSequenceCase> PlayableSequences() {
  std::vector<PollSequenceCase> playable;
  std::copy_if(kPollSequenceCases.begin(), kPollSequenceCases.end(), std::back_inserter(playable),
               [](const PollSequenceCase& c) { return PlayableOnLine(c.line); });
  return playable;
}

// A fresh pseudo-terminal pair per case, its slave opened as the PC's link port.
template <typename Param>
class PtyPollTest : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair_.Ok()) << pair_.Error();
    port_ = OpenPcSide();
    ASSERT_NE(port_, nullptr) << serial::SystemPorts().LastError().osText;
  }

  PtyPair pair_;
  const ComPortOverride line_{pair_.SlavePath()};
  serial::PortHandle port_;
};

using PollOverPseudoTerminal = PtyPollTest<PollCase>;

TEST_P(PollOverPseudoTerminal, EndsAsDescribed) {
  const PollCase& c = GetParam();
  ReplyPeer peer(pair_, c.reply, kRequestRegister1);

  const TPollResult result = PollRegister(*port_, 1, kLinkSpeed);

  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(result.IdText, c.idText);
  EXPECT_EQ(peer.WireOf(c.wire.size()), c.wire);
}

INSTANTIATE_TEST_SUITE_P(Link, PollOverPseudoTerminal, testing::ValuesIn(PlayableCases(kPollCases)),
                         [](const auto& info) { return info.param.name; });

using PollSequenceOverPseudoTerminal = PtyPollTest<PollSequenceCase>;

TEST_P(PollSequenceOverPseudoTerminal, EachPollEndsAsDescribed) {
  const PollSequenceCase& c = GetParam();
  ASSERT_EQ(c.outcomes.size(), c.idTexts.size());
  ReplyPeer peer(pair_, c.line, kRequestRegister1);

  for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
    SCOPED_TRACE("poll " + std::to_string(i + 1));
    const TPollResult result = PollRegister(*port_, 1, kLinkSpeed);
    EXPECT_EQ(result.Outcome, c.outcomes[i]);
    EXPECT_EQ(result.IdText, c.idTexts[i]);
  }
  EXPECT_EQ(peer.WireOf(c.wire.size()), c.wire);
}

INSTANTIATE_TEST_SUITE_P(Link, PollSequenceOverPseudoTerminal,
                         testing::ValuesIn(PlayableSequences()),
                         [](const auto& info) { return info.param.name; });

using RequestDigitsOverPseudoTerminal = PtyPollTest<RegisterCase>;

TEST_P(RequestDigitsOverPseudoTerminal, CarryTheRegisterNumber) {
  const RegisterCase& c = GetParam();
  const Bytes request = RequestFrame(c.tens, c.units);
  ReplyPeer peer(pair_, {}, request);

  EXPECT_EQ(PollRegister(*port_, c.registerNumber, kLinkSpeed).Outcome, TPollOutcome::NoReply);
  EXPECT_EQ(peer.WireOf(request.size()), request);
}

INSTANTIATE_TEST_SUITE_P(Link, RequestDigitsOverPseudoTerminal, testing::ValuesIn(kRegisterCases),
                         [](const auto& info) {
                           return testsupport::CaseName("Register", info.param.registerNumber);
                         });

// Polls of the register simulator, from Start to Stop, with each of its reply faults.
constexpr int kPolledRegister = 16;
const Bytes kRequestRegister16 = RequestFrame(0x31, 0x36);
constexpr std::string_view kIdentification = "704512";
constexpr std::string_view kExtraData = "38";

struct SimulatorCase {
  std::string name;
  sim::ReplyFault fault;
  int answeredNumber;  // the register number the simulator answers to
  std::vector<TPollOutcome> outcomes;
};

std::ostream& operator<<(std::ostream& out, const SimulatorCase& c) { return out << c.name; }

using O = TPollOutcome;
using F = sim::ReplyFault;

const std::vector<SimulatorCase> kSimulatorCases = {
    {"GoodReply", F::None, kPolledRegister, {O::Ok, O::Ok}},
    {"Silent", F::Silent, kPolledRegister, {O::NoReply}},
    {"BadStart", F::BadStart, kPolledRegister, {O::BadReply}},
    {"NoCr", F::NoCr, kPolledRegister, {O::NoBlockEnd}},
    {"NoChecksum", F::NoChecksum, kPolledRegister, {O::NoChecksum}},
    {"TrailingBytesMakeNextPollBadReply", F::Trailing, kPolledRegister, {O::Ok, O::BadReply}},
    {"FfNoise", F::FfNoise, kPolledRegister, {O::Ok}},
    {"Endless", F::Endless, kPolledRegister, {O::NoBlockEnd}},
    {"OtherRegisterNumber", F::None, 5, {O::NoReply}},
};

// What the PC must have written: a request per poll, an acknowledgement only behind a
// complete reply, and the closing sequence at Stop.
Bytes ExpectedPcFrames(const std::vector<TPollOutcome>& outcomes) {
  Bytes wire;
  for (const TPollOutcome outcome : outcomes) {
    wire = Join({wire, kRequestRegister16});
    if (outcome == TPollOutcome::Ok) {
      wire = Join({wire, kAcknowledgement});
    }
  }
  return Join({wire, kClosingSequence});
}

class PollOfRegisterSimulator : public testing::TestWithParam<SimulatorCase> {};

TEST_P(PollOfRegisterSimulator, EndsAsTheFaultMakesIt) {
  const SimulatorCase& c = GetParam();
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  sim::RegisterConfig config;
  config.identification = kIdentification;
  config.extra = kExtraData;
  config.number = c.answeredNumber;
  config.fault = sim::FaultChoice{c.fault, false};
  sim::RegisterSimulator simulator(std::move(*opened.endpoint), config);
  ASSERT_TRUE(simulator.Start());
  const ComPortOverride line(simulator.PeerPath());
  serial::PortHandle port = OpenPcSide();
  ASSERT_NE(port, nullptr) << serial::SystemPorts().LastError().osText;

  std::size_t oks = 0;
  for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
    SCOPED_TRACE("poll " + std::to_string(i + 1));
    const TPollResult result = PollRegister(*port, kPolledRegister, kLinkSpeed);
    EXPECT_EQ(result.Outcome, c.outcomes[i]);
    if (c.outcomes[i] == TPollOutcome::Ok) {
      ++oks;
      EXPECT_EQ(result.IdText, kIdentification);
    }
  }
  CloseLinkPort(port);
  EXPECT_EQ(port, nullptr);

  const Bytes expected = ExpectedPcFrames(c.outcomes);
  EXPECT_TRUE(simulator.WaitForSummary([](const auto& s) { return s.closings == 1; }, kWireWait));
  EXPECT_TRUE(simulator.Log().WaitForCount(sim::Direction::FromPc, expected.size(), kWireWait));
  std::this_thread::sleep_for(kExtraBytesGrace);
  simulator.Stop();
  EXPECT_EQ(simulator.Log().Bytes(sim::Direction::FromPc), expected);

  const sim::RegisterSummary summary = simulator.Summary();
  EXPECT_EQ(summary.requests, c.outcomes.size());
  EXPECT_EQ(summary.lastRequestNumber, kPolledRegister);
  EXPECT_EQ(summary.acknowledgements, oks);
  EXPECT_EQ(summary.closings, 1U);
  EXPECT_EQ(summary.malformed, 0U);
  const bool answered = c.answeredNumber == kPolledRegister;
  EXPECT_EQ(summary.requestsForOthers, answered ? 0U : c.outcomes.size());
  // A poll that meets a byte left behind a checksum gets no reply of its own.
  EXPECT_EQ(summary.replies[static_cast<std::size_t>(c.fault)] + summary.repliesHeldBack,
            answered ? c.outcomes.size() : 0U);
}

INSTANTIATE_TEST_SUITE_P(Link, PollOfRegisterSimulator, testing::ValuesIn(kSimulatorCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace linktest
