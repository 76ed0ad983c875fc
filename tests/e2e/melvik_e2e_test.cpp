// The built program under a private X server, driven from the keyboard as a technician would:
// Space on Start, a few polls of the register simulator, Space on Stop, Tab to Exit and Space.
// The wire shows what the program did; the pseudo-terminal shows the speed it set.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "line_speed_probe.h"
#include "link_wire_reading.h"
#include "private_desktop.h"
#include "register_simulator.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPollLimit{10000};
constexpr milliseconds kExitLimit{5000};
constexpr milliseconds kQuietAfterStop{500};
constexpr std::uint32_t kConfiguredSpeed = 9600;
constexpr std::size_t kPollsToWatch = 3;

const char* const kMainWindowName = "Melvik";

using testsupport::ReadLinkWire;

class MelvikEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop_.Ready());

    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    speedProbe_.emplace(opened.endpoint->Fd());
    ASSERT_TRUE(speedProbe_->Ok());
    sim::RegisterConfig config;
    config.identification = "654321";
    config.number = 1;
    register_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), std::move(config));
    ASSERT_TRUE(register_->Start());

    std::ostringstream settings;
    settings << "[Params]\r\nSerialPC=1\r\nSpeedPC=" << kConfiguredSpeed
             << "\r\nSerialScale=2\r\n\r\n[Ports]\r\nCOM1=" << register_->PeerPath() << "\r\n";
    desktop_.WriteSettings(settings.str());
  }

  void TearDown() override {
    desktop_.StopProgram();
    if (register_) register_->Stop();
  }

  PrivateDesktop desktop_{"melvik-e2e"};
  std::unique_ptr<sim::RegisterSimulator> register_;
  std::optional<LineSpeedProbe> speedProbe_;
};

TEST_F(MelvikEndToEnd, KeyboardStartPollsTheRegisterAndStopClosesTheLink) {
  ASSERT_TRUE(desktop_.StartProgram());
  const std::string window = desktop_.FindWindow(kMainWindowName);
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(desktop_.Focus(window));

  // Start has the first place in the tab order, so it has the focus: Space starts the test.
  ASSERT_TRUE(desktop_.PressKeys({"space"}));
  const bool polled = register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.acknowledgements >= kPollsToWatch; },
      kPollLimit);
  ASSERT_TRUE(polled) << "no polls: the first focus was not on Start";
  EXPECT_EQ(speedProbe_->Speed(), kConfiguredSpeed);

  // Start gave the focus to Stop: Space again stops the test and closes the port.
  ASSERT_TRUE(desktop_.PressKeys({"space"}));
  ASSERT_TRUE(register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.closings == 1; }, kPollLimit))
      << "no closing sequence after Space on Stop";
  // Nothing more reaches the line once the port is closed.
  const std::size_t writtenAtStop = register_->Log().Count(sim::Direction::FromPc);
  std::this_thread::sleep_for(kQuietAfterStop);
  EXPECT_EQ(register_->Log().Count(sim::Direction::FromPc), writtenAtStop);

  const testsupport::LinkWireReading wire =
      ReadLinkWire(register_->Log().Bytes(sim::Direction::FromPc));
  EXPECT_EQ(wire.unparsedAt, writtenAtStop) << "bytes that fit no frame of the link";
  EXPECT_GE(wire.requests, kPollsToWatch);
  EXPECT_EQ(wire.acknowledgements, wire.requests);
  EXPECT_EQ(wire.closings, 1U);
  EXPECT_TRUE(wire.closingLast);

  // Stop gave the focus back to Start; Tab skips the disabled Stop, so Reset, then Exit.
  ASSERT_TRUE(desktop_.PressKeys({"Tab", "Tab", "space"}));
  EXPECT_EQ(desktop_.Program().WaitForExit(kExitLimit), 0) << "Exit did not end the program with 0";
}

}  // namespace
}  // namespace e2e
