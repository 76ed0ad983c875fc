// The Windows program under Wine, driven from the keyboard as a technician would: Space on
// Start, a few polls of the register simulator behind COM1, Space on Stop, Tab to Exit and
// Space. The wire shows what the program sent, byte for byte; the pseudo-terminal shows the
// speed and the stop bits it set; the probe reads the counters from the window's controls.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "line_frame.h"
#include "line_speed_probe.h"
#include "link_wire_reading.h"
#include "register_simulator.h"
#include "wine_desktop.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPollLimit{20000};
constexpr milliseconds kExitLimit{15000};
constexpr milliseconds kQuietAfterStop{500};
constexpr std::uint32_t kConfiguredSpeed = 9600;
constexpr std::size_t kPollsToWatch = 3;

const char* const kMainWindowName = "Melvik";

using testsupport::ReadLinkWire;

class WineLinkEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    if (!WineDesktop::ProgramsBuilt(missing)) GTEST_SKIP() << "not built yet: " << missing;
    desktop_ = std::make_unique<WineDesktop>();
    ASSERT_TRUE(desktop_->Ready());

    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    linePath_ = opened.endpoint->PeerPath();
    speedProbe_.emplace(opened.endpoint->Fd());
    ASSERT_TRUE(speedProbe_->Ok());
    sim::RegisterConfig config;
    config.identification = "654321";
    config.number = 1;
    register_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), std::move(config));
    ASSERT_TRUE(register_->Start());

    // COM1 is Wine's own port here, mapped to the pseudo-terminal: no [Ports] section.
    ASSERT_TRUE(desktop_->MapPort(1, linePath_));
    desktop_->WriteSettings("[Params]\r\nSerialPC=1\r\nSpeedPC=" +
                            std::to_string(kConfiguredSpeed) + "\r\nSerialScale=2\r\n");
  }

  void TearDown() override {
    desktop_.reset();
    if (register_) register_->Stop();
  }

  std::unique_ptr<WineDesktop> desktop_;
  std::string linePath_;
  std::unique_ptr<sim::RegisterSimulator> register_;
  std::optional<LineSpeedProbe> speedProbe_;
};

TEST_F(WineLinkEndToEnd, KeyboardStartPollsTheRegisterAndStopClosesTheLink) {
  ASSERT_TRUE(desktop_->StartProgram());
  const std::string window = desktop_->FindWindow(kMainWindowName);
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(desktop_->Focus(window));

  // Start has the first place in the tab order, so it has the focus: Space starts the test.
  ASSERT_TRUE(desktop_->PressKeys({"space"}));
  ASSERT_TRUE(register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.acknowledgements >= kPollsToWatch; },
      kPollLimit))
      << "no polls: the first focus was not on Start";
  EXPECT_EQ(speedProbe_->Speed(), kConfiguredSpeed);
  EXPECT_EQ(TwoStopBits(linePath_), true) << "the link runs with two stop bits";

  // Start gave the focus to Stop: Space again stops the test and closes the port.
  ASSERT_TRUE(desktop_->PressKeys({"space"}));
  ASSERT_TRUE(register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.closings == 1; }, kPollLimit))
      << "no closing sequence after Space on Stop";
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

  // The counters on screen are the polls on the wire, every one answered.
  const ControlListing controls = desktop_->Controls(kMainWindowName);
  ASSERT_FALSE(controls.Empty()) << "the probe found no main window";
  const auto total = static_cast<long>(wire.requests);
  EXPECT_EQ(controls.CounterBesideLabel("Всего запросов:"), total);
  EXPECT_EQ(controls.CounterBesideLabel("Без ошибок:"), total);
  for (const char* label : {"Ошибка порта:", "Нет ответа от кассы:", "Неправильный ответ кассы:",
                            "Нет конца блока данных:", "Нет контрольной суммы:"}) {
    EXPECT_EQ(controls.CounterBesideLabel(label), 0) << label;
  }
  EXPECT_TRUE(controls.Find("Static", "654321")) << "the identification number is not shown";

  // Stop gave the focus back to Start; Tab skips the disabled Stop, so Reset, then Exit.
  ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "space"}));
  EXPECT_EQ(desktop_->Program().WaitForExit(kExitLimit), 0)
      << "Exit did not end the program with 0";
}

}  // namespace
}  // namespace e2e
