// Polls and the closing sequence against a hostile register on a pseudo-terminal, each case
// with its bound: how long a poll and CloseLinkPort take, how the polls end, what the PC
// wrote. The bounds are generous; they catch a poll that runs for seconds or minutes, not a
// slow machine. And ports that must not open at all: the system's own terminals, and a port
// that another program holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "com_port_override.h"
#include "link_poll_cases.h"
#include "link_wire.h"
#include "pty_pair.h"
#include "system_ports.h"

namespace linktest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::ComPortOverride;
using testsupport::PtyPair;

constexpr auto kDripGap = 120ms;  // inside the read time-out: every read gets its byte
// Digits without end are cut by the reply buffer, after 100 of them: dripped faster, so that
// the case takes seconds, not twelve.
constexpr auto kDigitDripGap = 25ms;
constexpr std::size_t kDigitsBeforeCr = 30;
constexpr auto kSlack = 400ms;  // for a busy machine
constexpr auto kPeerSlice = 5ms;
constexpr auto kWireGrace = 200ms;
constexpr std::size_t kNoiseBytes = std::size_t{16} * 1024;
constexpr std::uint8_t kNoise = 0x55;
constexpr std::size_t kMostPolls = kNoiseBytes + 1;

std::chrono::milliseconds CpuTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec});
}

enum class Hostility {
  SlowDripWithCr,     // LF, then a digit every 120 ms, a CR after 30 of them
  SlowDripWithoutCr,  // LF, then a digit every 25 ms for good
  FillDrip,           // LF, then 0xFF every 120 ms for good
  StalledOutput,      // takes none of the PC's bytes: its queues are full before the poll
  NoiseBacklog,       // 16 KB of noise, as fast as the line takes it, from before the first poll
  VanishedDevice,     // the device goes away after the port has opened
};

// The register's end: records what the PC writes and, once the first request is in, drips
// its bytes, or sends its noise from the start; with StalledOutput it reads nothing at all.
class HostilePeer {
 public:
  HostilePeer(PtyPair& pair, Hostility hostility) : pair_(pair), hostility_(hostility) {
    if (hostility_ != Hostility::StalledOutput && hostility_ != Hostility::VanishedDevice) {
      thread_ = std::thread([this] { Run(); });
    }
  }
  ~HostilePeer() { Stop(); }
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  Bytes Wire() {
    std::this_thread::sleep_for(kWireGrace);
    const std::lock_guard lock(mutex_);
    return wire_;
  }

  std::size_t NoiseSent() const { return noiseSent_; }

 private:
  bool Drips() const {
    return hostility_ == Hostility::SlowDripWithCr || hostility_ == Hostility::SlowDripWithoutCr ||
           hostility_ == Hostility::FillDrip;
  }

  void Run() {
    const auto gap = hostility_ == Hostility::SlowDripWithoutCr ? kDigitDripGap : kDripGap;
    std::size_t sent = 0;
    auto nextDrip = Clock::time_point::max();
    while (!stop_) {  // bounded by Stop(), which every test reaches
      const Bytes got = pair_.ReadFromMaster(1 << 12, kPeerSlice);
      std::size_t seen = 0;
      {
        const std::lock_guard lock(mutex_);
        wire_.insert(wire_.end(), got.begin(), got.end());
        seen = wire_.size();
      }
      if (hostility_ == Hostility::NoiseBacklog) SendNoise();
      if (!Drips()) continue;
      if (sent == 0 && seen >= kRequestRegister1.size()) {
        pair_.WriteToMaster(Bytes{0x0A});
        sent = 1;
        nextDrip = Clock::now() + gap;
      }
      if (sent > 0 && Clock::now() >= nextDrip) {
        const bool withCr = hostility_ == Hostility::SlowDripWithCr;
        if (withCr && sent > kDigitsBeforeCr) {
          pair_.WriteToMaster(Bytes{0x0D, 0x01, 0x02});
          nextDrip = Clock::time_point::max();
        } else {
          pair_.WriteToMaster(
              Bytes{hostility_ == Hostility::FillDrip ? std::uint8_t{0xFF} : std::uint8_t{0x37}});
          nextDrip += gap;
        }
        ++sent;
      }
    }
  }

  // As much of the noise as the line takes now, without waiting for room.
  void SendNoise() {
    const Bytes noise(kNoiseBytes - noiseSent_, kNoise);
    if (noise.empty()) return;
    const ssize_t put = write(pair_.MasterFd(), noise.data(), noise.size());
    if (put > 0) noiseSent_ += static_cast<std::size_t>(put);
  }

  PtyPair& pair_;
  const Hostility hostility_;
  std::atomic<std::size_t> noiseSent_{0};
  std::mutex mutex_;
  Bytes wire_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct HostileCase {
  std::string name;
  Hostility hostility;
  std::vector<TPollOutcome> outcomes;  // of the polls in turn; NoiseBacklog: see the test
  std::chrono::milliseconds pollBound;
  std::chrono::milliseconds closeBound;
  std::optional<Bytes> wire;  // what the PC wrote, polls and closing sequence
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// A slow reply is read to its end: LF, 30 digits, then CR and checksum, 120 ms apart.
const auto kSlowReplyBound = static_cast<long>(1 + kDigitsBeforeCr + 1) * kDripGap + kSlack;
// Digits stop at the reply buffer's 100th.
const auto kDigitDripBound = 101 * kDigitDripGap + serial::kReadTimeout + kSlack;
const auto kFillDripBound = std::chrono::ceil<std::chrono::milliseconds>(
    kDripGap + linkwire::FillRunTimeLimit(kLinkSpeed) + serial::kReadTimeout + kSlack);
const auto kStallBound = std::chrono::ceil<std::chrono::milliseconds>(
    linkwire::kFrameStallGuard + serial::kReadTimeout + kSlack);
const auto kQuickBound =
    std::chrono::ceil<std::chrono::milliseconds>(serial::kReadTimeout + kSlack);
constexpr auto kCloseBound = 3000ms;

// clang-format off
const std::vector<HostileCase> kHostileCases = {
    {"SlowDripWithCr", Hostility::SlowDripWithCr, {TPollOutcome::Ok}, kSlowReplyBound,
     kCloseBound, Join({kRequestRegister1, kAcknowledgement, kClosingSequence})},
    {"SlowDripWithoutCr", Hostility::SlowDripWithoutCr, {TPollOutcome::NoBlockEnd},
     kDigitDripBound, kCloseBound, Join({kRequestRegister1, kClosingSequence})},
    {"FillDrip", Hostility::FillDrip, {TPollOutcome::NoBlockEnd}, kFillDripBound,
     kCloseBound, Join({kRequestRegister1, kClosingSequence})},
    // The first stalled frame waits out the guard once; after it nothing waits again.
    {"StalledOutput", Hostility::StalledOutput, {TPollOutcome::NoReply, TPollOutcome::NoReply},
     kStallBound, kCloseBound, std::nullopt},
    {"NoiseBacklog", Hostility::NoiseBacklog, {}, kQuickBound, kCloseBound, std::nullopt},
    {"VanishedDevice", Hostility::VanishedDevice,
     {TPollOutcome::NoReply, TPollOutcome::NoReply, TPollOutcome::NoReply}, kQuickBound, 500ms,
     std::nullopt},
};
// clang-format on

// Fills the pseudo-terminal's queues towards the register under a write time-out, twice, so
// that they stay full; the link's own time-outs are put back.
void FillTheOutput(serial::Port& port, const serial::COMMTIMEOUTS& linkTimeouts) {
  constexpr std::uint32_t kFillLimitMs = 300;
  const Bytes flood(1 << 20, 0xFF);
  serial::COMMTIMEOUTS filling = linkTimeouts;
  filling.WriteTotalTimeoutConstant = kFillLimitMs;
  port.SetTimeouts(filling);
  for (int round = 0; round < 2; ++round) port.Write(flood);
  port.SetTimeouts(linkTimeouts);
}

class HostileLine : public testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair_.Ok()) << pair_.Error();
    port_ = OpenLinkPort(serial::SystemPorts(), testsupport::kTestPortIndex, kLinkSpeedText,
                         timeouts_, dcb_);
    ASSERT_NE(port_, nullptr) << serial::SystemPorts().LastError().osText;
  }

  // One poll, timed against its bound.
  TPollOutcome TimedPoll(std::chrono::milliseconds bound) {
    const auto start = Clock::now();
    const TPollOutcome outcome = PollRegister(*port_, 1, kLinkSpeed).Outcome;
    const auto elapsed = Clock::now() - start;
    EXPECT_LE(elapsed, bound) << "a poll that ended " << testing::PrintToString(outcome);
    return outcome;
  }

  PtyPair pair_;
  const ComPortOverride line_{pair_.SlavePath()};
  serial::COMMTIMEOUTS timeouts_{};
  serial::DCB dcb_{};
  serial::PortHandle port_;
};

TEST_P(HostileLine, PollsAndCloseEndInTime) {
  const HostileCase& c = GetParam();
  if (c.hostility == Hostility::StalledOutput) FillTheOutput(*port_, timeouts_);
  if (c.hostility == Hostility::VanishedDevice) pair_.CloseMaster();
  HostilePeer peer(pair_, c.hostility);
  if (c.hostility == Hostility::NoiseBacklog) std::this_thread::sleep_for(100ms);

  const auto cpuStart = CpuTime();
  std::vector<TPollOutcome> outcomes;
  if (c.hostility == Hostility::NoiseBacklog) {
    // Every poll takes one byte of noise off the queue until none is left; the queue held
    // only its own size, and the rest was dropped and counted.
    std::size_t badReplies = 0;
    for (std::size_t poll = 0; poll < kMostPolls; ++poll) {
      const TPollOutcome outcome = TimedPoll(c.pollBound);
      if (outcome != TPollOutcome::BadReply) {
        EXPECT_EQ(outcome, TPollOutcome::NoReply);
        break;
      }
      ++badReplies;
    }
    EXPECT_EQ(peer.NoiseSent(), kNoiseBytes);
    EXPECT_GE(badReplies, serial::kQueueSize);
    EXPECT_LE(badReplies, 4 * serial::kQueueSize) << "the backlog was not held to the queue";
    EXPECT_EQ(badReplies + port_->DroppedInputBytes(), kNoiseBytes);
  } else {
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
      SCOPED_TRACE("poll " + std::to_string(i + 1));
      EXPECT_EQ(TimedPoll(c.pollBound), c.outcomes[i]);
    }
  }
  if (c.hostility == Hostility::VanishedDevice) {
    EXPECT_TRUE(port_->DeviceGone());
    EXPECT_LT(CpuTime() - cpuStart, 100ms) << "polls of a vanished device spun";
  }

  const auto closeStart = Clock::now();
  CloseLinkPort(port_);
  EXPECT_LE(Clock::now() - closeStart, c.closeBound);
  EXPECT_EQ(port_, nullptr);
  if (c.wire) {
    EXPECT_EQ(peer.Wire(), *c.wire);
  }
}

INSTANTIATE_TEST_SUITE_P(Link, HostileLine, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return info.param.name; });

// Ports that must not open: the PC writes nothing, and the reason has its kind.
enum class Refusal { ControllingTerminal, Multiplexer, HeldExclusively };

struct RefusalCase {
  std::string name;
  Refusal refusal;
  serial::PortErrorKind kind;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RefusalCase> kRefusalCases = {
    {"ControllingTerminal", Refusal::ControllingTerminal, serial::PortErrorKind::NotSerialLine},
    {"Multiplexer", Refusal::Multiplexer, serial::PortErrorKind::NotSerialLine},
    // Root passes the exclusive flag's own check, so the port must read it back.
    {"HeldExclusivelyByAnotherProgram", Refusal::HeldExclusively, serial::PortErrorKind::Busy},
};

class RefusedLinkPort : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedLinkPort, DoesNotOpenAndSaysWhy) {
  const RefusalCase& c = GetParam();
  PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  int holder = -1;
  std::string device;
  switch (c.refusal) {
    case Refusal::ControllingTerminal:
      device = "/dev/tty";
      break;
    case Refusal::Multiplexer:
      device = "/dev/ptmx";
      break;
    case Refusal::HeldExclusively:
      device = pair.SlavePath();
      holder = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      ASSERT_GE(holder, 0);
      ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
      break;
  }
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) GTEST_SKIP() << device << " is not on this machine";
  const ComPortOverride line(device);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};

  const auto start = Clock::now();
  const serial::PortHandle port = OpenLinkPort(serial::SystemPorts(), testsupport::kTestPortIndex,
                                               kLinkSpeedText, timeouts, dcb);
  EXPECT_LT(Clock::now() - start, 100ms);
  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(serial::SystemPorts().LastError().kind, c.kind)
      << serial::SystemPorts().LastError().osText;
  if (holder >= 0) {
    int flag = 0;
    EXPECT_EQ(ioctl(holder, TIOCGEXCL, &flag), 0);
    EXPECT_NE(flag, 0) << "the holder's exclusive flag was cleared";
    close(holder);
  }
  EXPECT_TRUE(pair.ReadFromMaster(1, 100ms).empty()) << "the PC wrote to a refused port";
}

INSTANTIATE_TEST_SUITE_P(Link, RefusedLinkPort, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace linktest
