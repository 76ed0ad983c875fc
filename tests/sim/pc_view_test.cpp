// The register simulator polled by the link test's own protocol code: with a seeded random
// mix of every kind of reply, the PC counts exactly what the simulator's summary accounts
// for, poll by poll, and acknowledges exactly the replies that it should.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

#include "com_port_override.h"
#include "link_protocol.h"
#include "register_simulator.h"
#include "system_ports.h"

namespace {

using namespace std::chrono_literals;
using linkwire::CloseLinkPort;
using linkwire::OpenLinkPort;
using linkwire::PollRegister;
using linkwire::TPollOutcome;
using sim::ReplyFault;

constexpr std::string_view kLinkSpeedText = "38400";
constexpr std::uint32_t kLinkSpeed = 38400;
constexpr int kPolledRegister = 1;
constexpr auto kSummaryWait = 5s;
// Enough polls for the seed below to draw every kind at least once.
constexpr int kPolls = 48;
constexpr std::uint32_t kSeed = 5;

constexpr std::size_t kOutcomes = 6;
using OutcomeCounts = std::array<std::size_t, kOutcomes>;

std::size_t At(TPollOutcome outcome) { return static_cast<std::size_t>(outcome); }

std::size_t Replies(const sim::RegisterSummary& summary, ReplyFault kind) {
  return summary.replies[static_cast<std::size_t>(kind)];
}

// What the PC makes of each kind of reply (see register_reply.h); each trailing byte ends one
// of the polls that the register held back.
OutcomeCounts ExpectedOutcomes(const sim::RegisterSummary& summary) {
  OutcomeCounts counts{};
  counts[At(TPollOutcome::Ok)] = Replies(summary, ReplyFault::None) +
                                 Replies(summary, ReplyFault::Trailing) +
                                 Replies(summary, ReplyFault::FfNoise);
  counts[At(TPollOutcome::NoReply)] = Replies(summary, ReplyFault::Silent);
  counts[At(TPollOutcome::BadReply)] =
      Replies(summary, ReplyFault::BadStart) + summary.repliesHeldBack;
  counts[At(TPollOutcome::NoBlockEnd)] =
      Replies(summary, ReplyFault::NoCr) + Replies(summary, ReplyFault::Endless);
  counts[At(TPollOutcome::NoChecksum)] = Replies(summary, ReplyFault::NoChecksum);
  return counts;
}

struct LineCase {
  const char* name;
  int baud;  // the simulator's pacing; 0: every reply at once
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PcViewOfTheRandomMix : public ::testing::TestWithParam<LineCase> {};

TEST_P(PcViewOfTheRandomMix, ThePcCountsWhatTheSummaryAccountsFor) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint) << opened.error;
  sim::RegisterConfig config;
  config.fault = sim::FaultChoice{ReplyFault::None, true};
  config.seed = kSeed;
  config.baud = GetParam().baud;
  sim::RegisterSimulator simulator(std::move(*opened.endpoint), config);
  ASSERT_TRUE(simulator.Start());
  const testsupport::ComPortOverride line(simulator.PeerPath());
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};
  serial::PortHandle port = OpenLinkPort(serial::SystemPorts(), testsupport::kTestPortIndex,
                                         kLinkSpeedText, timeouts, dcb);
  ASSERT_NE(port, nullptr) << serial::SystemPorts().LastError().osText;

  OutcomeCounts seen{};
  for (int poll = 0; poll < kPolls; ++poll) {
    ++seen[At(PollRegister(*port, kPolledRegister, kLinkSpeed).Outcome)];
  }
  CloseLinkPort(port);
  ASSERT_TRUE(
      simulator.WaitForSummary([](const auto& s) { return s.closings == 1; }, kSummaryWait));
  simulator.Stop();
  const sim::RegisterSummary summary = simulator.Summary();

  for (std::size_t kind = 0; kind < sim::kReplyFaultCount; ++kind) {
    EXPECT_GT(summary.replies[kind], 0u)
        << "the seed drew no " << sim::FaultName(static_cast<ReplyFault>(kind));
  }
  EXPECT_EQ(summary.requests, static_cast<std::size_t>(kPolls));
  EXPECT_EQ(seen, ExpectedOutcomes(summary));
  EXPECT_EQ(summary.acknowledgements, seen[At(TPollOutcome::Ok)]);
  EXPECT_EQ(summary.acknowledgedGood, seen[At(TPollOutcome::Ok)]);
  EXPECT_EQ(summary.acknowledgedFaulty, 0u);
  EXPECT_EQ(summary.unacknowledged, 0u);
  EXPECT_EQ(summary.acknowledgementsUnasked, 0u);
  EXPECT_EQ(summary.repliesCut, 0u) << "the PC gave up on a reply still going out";
  EXPECT_EQ(summary.malformed, 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, PcViewOfTheRandomMix,
                         ::testing::Values(LineCase{"Unpaced", 0}, LineCase{"PacedAt38400", 38400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
