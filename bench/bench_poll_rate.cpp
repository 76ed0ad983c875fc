// Link polls per second against the register simulator on a pseudo-terminal: in a tight loop
// against an instant register (the window's "continuous" rate), and over a line paced at a
// given speed in both directions, held against the rate that the line allows.
//
// Usage: bench_poll_rate [--baud N]... [--seconds S]
//   --baud 0 is the instant register; without --baud: 0, 9600 and 38400.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "bench_table.h"
#include "link_protocol.h"
#include "paced_line.h"
#include "register_simulator.h"
#include "system_ports.h"

namespace {

using bench::Clock;

constexpr int kRegisterNumber = 1;
constexpr std::string_view kIdentification = "123456";
constexpr double kContinuousTarget = 650.0;  // polls a second
constexpr double kPacedTargetPercent = 95.0;
constexpr std::size_t kMaxModes = 8;
constexpr int kDefaultSeconds = 3;
constexpr int kLongestSeconds = 60;
constexpr std::size_t kPollLimit = 1'000'000;  // bounds the loop whatever the clock does
const std::vector<int> kDefaultSpeeds = {0, 9600, 38400};

// Bytes on the line per poll: the request, the reply (LF, data block, CR, two checksum
// bytes) and the acknowledgement.
constexpr std::size_t kRequestBytes = 24;
constexpr std::size_t kReplyFrameBytes = 4;
constexpr std::size_t kAckBytes = 29;
constexpr std::size_t kPollBytes =
    kRequestBytes + kReplyFrameBytes + kIdentification.size() + kAckBytes;

// One register simulator, the line to it when paced, and the PC's port on it.
struct Rig {
  int baud = 0;
  std::unique_ptr<sim::RegisterSimulator> simulator;
  std::unique_ptr<bench::PacedLine> line;
  serial::PortHandle port;
};

struct Measured {
  std::size_t polls = 0;
  std::size_t notOk = 0;
  double seconds = 0.0;  // from the end of the first poll to the end of the last
  double Rate() const {
    return polls > 1 && seconds > 0.0 ? static_cast<double>(polls - 1) / seconds : 0.0;
  }
};

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// Everything is set up before the first poll raises the priority, so that the simulator's and
// the line's threads keep the ordinary scheduling.
bool SetUp(Rig& rig, std::string& error) {
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    error = opened.error;
    return false;
  }
  sim::RegisterConfig config;
  config.identification = kIdentification;
  config.baud = rig.baud;
  config.wireLogCapacity = 0;  // counting only: a long run must not grow a log
  rig.simulator = std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), config);
  if (!rig.simulator->Start()) {
    error = "the register simulator did not start";
    return false;
  }
  std::string pcPath = rig.simulator->PeerPath();
  if (rig.baud > 0) {
    rig.line = std::make_unique<bench::PacedLine>();
    if (!rig.line->Start(pcPath, rig.baud, sim::kRegisterLineFormat, error)) {
      return false;
    }
    pcPath = rig.line->PcPath();
  }
  bench::MapComPort(pcPath);
  serial::COMMTIMEOUTS timeouts{};
  serial::DCB dcb{};
  const std::string speed = std::to_string(rig.baud > 0 ? rig.baud : sim::kRegisterDefaultBaud);
  rig.port = linkwire::OpenLinkPort(serial::SystemPorts(), bench::kPortIndex, speed, timeouts, dcb);
  if (!rig.port) {
    error = "the PC's port did not open: " + serial::SystemPorts().LastErrorText();
    return false;
  }
  return true;
}

// Polls as a timer tick of the window does, one after another. The rate is taken between the
// ends of the first and the last poll: each poll in between then takes its whole line time
// (the acknowledgement before it, its request and its reply), which a poll's own duration
// does not, since its acknowledgement is still on the line when it returns.
Measured PollFor(serial::Port& port, std::uint32_t lineSpeed, std::chrono::seconds duration) {
  Measured measured;
  const auto end = Clock::now() + duration;
  Clock::time_point firstEnd{};
  Clock::time_point lastEnd{};
  while (Clock::now() < end && measured.polls < kPollLimit) {
    linkwire::RaisePollPriority();
    if (linkwire::PollRegister(port, kRegisterNumber, lineSpeed).Outcome !=
        linkwire::TPollOutcome::Ok) {
      ++measured.notOk;
    }
    lastEnd = Clock::now();
    if (measured.polls++ == 0) {
      firstEnd = lastEnd;
    }
  }
  measured.seconds = bench::Seconds(lastEnd - firstEnd);
  return measured;
}

// Polls a second that the line allows: every byte of a poll takes one character time.
double LineRate(int baud) {
  const double bits = static_cast<double>(kPollBytes) *
                      static_cast<double>(sim::BitsPerCharacter(sim::kRegisterLineFormat));
  return static_cast<double>(baud) / bits;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> speeds;
  int seconds = kDefaultSeconds;
  // Options come in pairs: a name and its value.
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::optional<int> value = i + 1 < argc ? ParseNumber(argv[i + 1]) : std::nullopt;
    if (option == "--baud" && value && speeds.size() < kMaxModes) {
      speeds.push_back(*value);
    } else if (option == "--seconds" && value && *value > 0 && *value <= kLongestSeconds) {
      seconds = *value;
    } else {
      std::cerr << "usage: bench_poll_rate [--baud N]... [--seconds 1..60]\n";
      return 2;
    }
  }
  if (speeds.empty()) {
    speeds = kDefaultSpeeds;
  }

  std::vector<Rig> rigs(speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    rigs[i].baud = speeds[i];
    std::string error;
    if (!SetUp(rigs[i], error)) {
      std::cerr << "bench_poll_rate: " << error << '\n';
      return 1;
    }
  }

  bench::Table table({"line", "polls", "not Ok", "seconds", "polls/s", "line allows/s", "figure",
                      "target", "result"});
  bench::Verdicts verdicts;
  for (Rig& rig : rigs) {
    const auto lineSpeed =
        static_cast<std::uint32_t>(rig.baud > 0 ? rig.baud : sim::kRegisterDefaultBaud);
    const Measured m = PollFor(*rig.port, lineSpeed, std::chrono::seconds{seconds});
    const double rate = m.Rate();
    const bool allOk = m.notOk == 0;
    if (rig.baud == 0) {
      table.Add({"instant register", std::to_string(m.polls), std::to_string(m.notOk),
                 bench::Fixed(m.seconds, 2), bench::Fixed(rate, 1), "-",
                 bench::Fixed(rate, 1) + " polls/s",
                 ">= " + bench::Fixed(kContinuousTarget, 0) + " polls/s",
                 verdicts.Judge(allOk && rate >= kContinuousTarget)});
    } else {
      const double allowed = LineRate(rig.baud);
      const double percent = 100.0 * rate / allowed;
      table.Add({std::to_string(rig.baud) + " bit/s, 8N2", std::to_string(m.polls),
                 std::to_string(m.notOk), bench::Fixed(m.seconds, 2), bench::Fixed(rate, 2),
                 bench::Fixed(allowed, 2), bench::Fixed(percent, 1) + " %",
                 ">= " + bench::Fixed(kPacedTargetPercent, 0) + " %",
                 verdicts.Judge(allOk && percent >= kPacedTargetPercent)});
    }
    linkwire::CloseLinkPort(rig.port);
  }
  for (Rig& rig : rigs) {
    if (rig.line) {
      rig.line->Stop();
    }
    rig.simulator->Stop();
  }

  std::cout << "bench_poll_rate: PollRegister in a loop against the register simulator on a "
               "pseudo-terminal\n"
            << "  " << kPollBytes << " bytes a poll; polling thread: " << bench::SchedulingText()
            << "\n";
  table.Print(std::cout);
  std::cout << std::flush;
  return verdicts.ExitStatus();
}
