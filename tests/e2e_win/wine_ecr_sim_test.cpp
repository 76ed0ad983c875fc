// ecr-sim.exe under Wine on a COM port that Wine maps to a Linux pseudo-terminal, the PC's
// side played on Linux through the Linux serial layer: the register role answers the link
// test's own polls, the scale-client role is answered by hand, and the program ends, prints
// and exits as it does on Linux.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hand_frames.h"
#include "line_holders.h"
#include "link_protocol.h"
#include "pty_relay.h"
#include "system_ports.h"
#include "wine_console.h"
#include "wine_desktop.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::Bytes;

// The fixture gives each test a Wine desktop and a relay with two pseudo-terminal ends: the
// simulator gets end 0 as COM2, and the test opens end 1 as the PC. The tests that exchange frames
// open the PC's end first, start the program, wait until it holds its own end and only then send
// or read. Exit code and printed output are checked last, since the totals are complete only when
// the program has ended.
constexpr milliseconds kOpenLimit{30000};
constexpr milliseconds kExitLimit{15000};
constexpr milliseconds kRequestLimit{10000};
// The register tests open the PC's port with the same speed in their mode strings, so the two
// change together.
constexpr std::uint32_t kLinkSpeed = 38400;
constexpr int kRegisterNumber = 1;
// The tests' device arguments name COM2 literally and must follow this number.
constexpr int kSimulatorPort = 2;  // Wine's COM2
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
// The trace test expects these digits as the bytes 36 35 34 33 32 31, so another value needs
// another trace line there.
const char* const kIdentification = "654321";

// The PC's port on the Linux side of the relay, set up as the tests' ports are.
serial::PortHandle OpenPcPort(const std::string& path, std::string_view mode) {
  serial::PortError error;
  serial::PortHandle port = serial::OpenDevicePath(path, error);
  if (!port) {
    // ADD_FAILURE records the failure without ending the test, so the caller has to check for null
    // before using the port.
    ADD_FAILURE() << path << ": " << error.osText;
    return nullptr;
  }
  serial::DCB dcb;
  EXPECT_TRUE(serial::BuildCommDCB(mode, dcb));
  port->SetState(dcb);
  serial::COMMTIMEOUTS timeouts{};
  // The other time-outs stay zero, so one read waits no longer than this constant however many
  // bytes it asks for, and ReadBytes gets back to its deadline check.
  timeouts.ReadTotalTimeoutConstant =
      static_cast<std::uint32_t>(milliseconds{serial::kReadTimeout}.count());
  port->SetTimeouts(timeouts);
  return port;
}

// Reads count bytes within limit, a read time-out at a time.
Bytes ReadBytes(serial::Port& port, std::size_t count, milliseconds limit) {
  Bytes bytes;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The deadline is checked only between reads, so the call can overrun limit by about one read
  // time-out. What has come by then is returned, possibly fewer than count bytes.
  while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::array<std::uint8_t, 64> chunk{};
    // Asks for no more than is still missing, so bytes of a following frame stay in the port: for
    // a count of 70, at most 64 bytes and then the rest.
    const serial::ReadResult got =
        port.Read(std::span(chunk).first(std::min(chunk.size(), count - bytes.size())));
    // A failed read ends the loop with the bytes so far; a successful read of zero bytes only goes
    // round again.
    if (!got.ok) {
      break;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(got.count));
  }
  return bytes;
}

class WineSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    if (!WineDesktop::ProgramsBuilt(missing) || !WindowsSimulatorBuilt(missing)) {
      // The skip returns from SetUp with desktop_ and simulator_ still null, which the resets in
      // TearDown accept.
      GTEST_SKIP() << "not built yet: " << missing;
    }
    desktop_ = std::make_unique<WineDesktop>();
    ASSERT_TRUE(desktop_->Ready());
    ASSERT_TRUE(relay_.Ok()) << relay_.Error();
    // The mapping is made before a test starts the program, so that COM2 already leads to the
    // relay when it is opened.
    ASSERT_TRUE(desktop_->MapPort(kSimulatorPort, relay_.SlavePath(0)));
  }

  // The program goes before the desktop it runs under. The relay is a plain member, destroyed
  // after TearDown, so the line outlasts both.
  void TearDown() override {
    simulator_.reset();
    desktop_.reset();
  }

  // Starts ecr-sim.exe and waits until it holds its end of the line.
  void StartSimulator(const std::vector<std::string>& args) {
    simulator_ = StartWindowsSimulator(args);
    ASSERT_TRUE(simulator_->Started()) << simulator_->Error();
    // Without this wait the first poll could go out before the program has its port open. The
    // message is built only on failure, and its zero wait comes before Stderr is read.
    ASSERT_TRUE(WaitUntilHeld(relay_.SlavePath(0), kOpenLimit))
        << "ecr-sim.exe did not open COM2; stderr: "
        << (simulator_->WaitForExit(milliseconds{0}), simulator_->Stderr());
  }

  // One poll of the link test's own; with Ok the identification is checked too.
  void ExpectGoodPoll(serial::Port& port) {
    const linkwire::TPollResult result = linkwire::PollRegister(port, kRegisterNumber, kLinkSpeed);
    EXPECT_EQ(result.Outcome, linkwire::TPollOutcome::Ok);
    EXPECT_EQ(result.IdText, kIdentification);
  }

  // On a time-out the result is -1, which equals neither expected code, so the caller's comparison
  // fails as well.
  int ExitCode() {
    const auto status = simulator_->WaitForExit(kExitLimit);
    EXPECT_TRUE(status) << "ecr-sim.exe did not end";
    return status.value_or(-1);
  }

  std::unique_ptr<WineDesktop> desktop_;
  PtyRelay relay_;
  std::unique_ptr<testsupport::ChildProcess> simulator_;
};

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct DeviceCase {
  const char* name;
  const char* device;
};

class WineRegisterDevice : public WineSimulator,
                           public ::testing::WithParamInterface<DeviceCase> {};

// No signal is sent here: the third good poll meets --expect-polls 3, and the program must end by
// itself.
TEST_P(WineRegisterDevice, AnswersTheLinkPollsAndEndsOnceTheExpectedPollsAreMet) {
  serial::PortHandle pc = OpenPcPort(relay_.SlavePath(1), "38400,N,8,2");
  ASSERT_NE(pc, nullptr);
  StartSimulator({"register", "--device", GetParam().device, "--id", kIdentification, "--number",
                  std::to_string(kRegisterNumber), "--expect-polls", "3"});
  for (int poll = 0; poll < 3; ++poll) {
    ExpectGoodPoll(*pc);
  }
  EXPECT_EQ(ExitCode(), kExitOk) << simulator_->Stderr();
  const std::string& out = simulator_->Stdout();
  EXPECT_NE(out.find("requests 3 (other numbers 0), acknowledgements 3,"), std::string::npos)
      << out;
  EXPECT_NE(out.find("latency ms (3)"), std::string::npos) << out;
}

// The second device is \\.\COM2 once the C++ escapes are read, the Win32 form that port numbers
// above 9 require.
INSTANTIATE_TEST_SUITE_P(Names, WineRegisterDevice,
                         ::testing::Values(DeviceCase{"PortName", "COM2"},
                                           DeviceCase{"DeviceNamespace", "\\\\.\\COM2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WineSimulator, CtrlCEndsTheRegisterWithItsSummary) {
  serial::PortHandle pc = OpenPcPort(relay_.SlavePath(1), "38400,N,8,2");
  ASSERT_NE(pc, nullptr);
  StartSimulator({"register", "--device", "COM2", "--id", kIdentification, "--trace"});
  ExpectGoodPoll(*pc);
  // Wine hands SIGINT to the program's console control handler as Ctrl+C.
  ASSERT_TRUE(simulator_->Signal(SIGINT));
  EXPECT_EQ(ExitCode(), kExitOk) << simulator_->Stderr();
  EXPECT_NE(simulator_->Stdout().find("acknowledgements 1,"), std::string::npos)
      << simulator_->Stdout();
  // The traced answer is the identification in ASCII between a line feed (0A) and a carriage
  // return (0D).
  EXPECT_NE(simulator_->Stderr().find(" ms]   to PC: 0A 36 35 34 33 32 31 0D"), std::string::npos)
      << simulator_->Stderr();
}

TEST_F(WineSimulator, ScaleClientChecksTheRepliesAndEndsAfterItsCount) {
  serial::PortHandle pc = OpenPcPort(relay_.SlavePath(1), "4800,E,8,2");
  ASSERT_NE(pc, nullptr);
  StartSimulator({"scale-client", "--device", "COM2", "--count", "3", "--period", "200",
                  "--expect-weight", "123,456"});
  for (int request = 0; request < 3; ++request) {
    // Each request is read whole before its reply is written. A late or short request differs from
    // the expected frame and stops the test at that round.
    ASSERT_EQ(ReadBytes(*pc, testsupport::kWeightRequest.size(), kRequestLimit),
              testsupport::kWeightRequest)
        << "request " << request;
    const serial::WriteResult put = pc->Write(testsupport::kReplyFor123456);
    ASSERT_TRUE(put.ok);
  }
  EXPECT_EQ(ExitCode(), kExitOk) << simulator_->Stderr();
  EXPECT_NE(simulator_->Stdout().find("right 3, wrong 0, missing 0"), std::string::npos)
      << simulator_->Stdout();
}

TEST_F(WineSimulator, RefusesAPseudoTerminalWithTheUsageCode) {
  // Started directly, because StartSimulator would wait for a port that this run is not meant to
  // open.
  simulator_ = StartWindowsSimulator({"register", "--pty"});
  ASSERT_TRUE(simulator_->Started()) << simulator_->Error();
  EXPECT_EQ(ExitCode(), kExitUsage);
  const std::string& errors = simulator_->Stderr();
  // Position 0 means that the error output begins with this text, with nothing printed before it.
  EXPECT_EQ(errors.find("ecr-sim: --pty: "), 0U) << errors;
  EXPECT_NE(errors.find("--device COMn"), std::string::npos) << errors;
  EXPECT_TRUE(simulator_->Stdout().empty()) << simulator_->Stdout();
}

}  // namespace
}  // namespace e2e
