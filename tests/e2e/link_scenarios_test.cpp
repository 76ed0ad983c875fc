// The link test of the built program on a desktop, driven from the keyboard as a technician
// would: Space on Start, a few polls of the register simulator behind COM1, Space on Stop, Tab
// to Exit and Space. The wire shows what the program sent, byte for byte; the pseudo-terminal
// shows the speed and the stop bits it set; the window's counters show what it counted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "desktop_line.h"
#include "desktop_steps.h"
#include "line_frame.h"
#include "line_speed_probe.h"
#include "link_wire_reading.h"
#include "register_simulator.h"
#include "temp_folder.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::LinkWireReading;
using testsupport::ReadLinkWire;

constexpr milliseconds kQuietAfterStop{500};
constexpr std::uint32_t kConfiguredSpeed = 9600;
constexpr std::size_t kPollsToWatch = 3;
constexpr int kLinkPort = 1;
constexpr int kExitOk = 0;
constexpr const char* kIdentification = "654321";
constexpr const char* kAllPolls = "Всего запросов:";
constexpr const char* kGoodPolls = "Без ошибок:";
constexpr const char* kPortErrors = "Ошибка порта:";
constexpr const char* kFailureCounters[] = {kPortErrors,
                                            "Нет ответа от кассы:", "Неправильный ответ кассы:",
                                            "Нет конца блока данных:", "Нет контрольной суммы:"};

std::string LinkParams() {
  return "SerialPC=1\r\nSpeedPC=" + std::to_string(kConfiguredSpeed) + "\r\nSerialScale=2\r\n";
}

class LinkOnDesktop : public OnDesktopWithLine {
 protected:
  void SetUp() override {
    if (const std::string missing = Desktop::NotBuilt(); !missing.empty()) GTEST_SKIP() << missing;
    std::optional<sim::Endpoint> nearEnd;
    ASSERT_NO_FATAL_FAILURE(StartDesktopAndLine(nearEnd));
    sim::RegisterConfig config;
    config.identification = kIdentification;
    config.number = 1;
    register_ = std::make_unique<sim::RegisterSimulator>(std::move(*nearEnd), std::move(config));
    ASSERT_TRUE(register_->Start());
  }

  void TearDown() override {
    desktop_.reset();
    if (register_) register_->Stop();
  }

  // Space on Start, a few polls, Space on Stop: the wire as the register saw it.
  void RunPolls(LinkWireReading& wire) {
    ASSERT_TRUE(desktop_->Configure(LinkParams(), {{kLinkPort, linePath_}}));
    std::string window;
    ASSERT_TRUE(OpenMainWindow(*desktop_, window));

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
    // Nothing more reaches the line once the port is closed.
    const std::size_t writtenAtStop = register_->Log().Count(sim::Direction::FromPc);
    std::this_thread::sleep_for(kQuietAfterStop);
    EXPECT_EQ(register_->Log().Count(sim::Direction::FromPc), writtenAtStop);
    wire = ReadLinkWire(register_->Log().Bytes(sim::Direction::FromPc));
    EXPECT_EQ(wire.unparsedAt, writtenAtStop) << "bytes that fit no frame of the link";
  }

  // Stop and a failed Start leave the focus on Start; Tab skips the disabled Stop, so Reset,
  // then Exit.
  void ExitFromStart() {
    ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "space"}));
    EXPECT_EQ(desktop_->WaitForExit(kExitLimit), kExitOk) << "Exit did not end the program with 0";
  }

  std::unique_ptr<sim::RegisterSimulator> register_;
};

TEST_P(LinkOnDesktop, KeyboardStartPollsTheRegisterAndStopClosesTheLink) {
  LinkWireReading wire;
  ASSERT_NO_FATAL_FAILURE(RunPolls(wire));
  EXPECT_GE(wire.requests, kPollsToWatch);
  EXPECT_EQ(wire.acknowledgements, wire.requests);
  EXPECT_EQ(wire.closings, 1U);
  EXPECT_TRUE(wire.closingLast);
  ExitFromStart();
}

TEST_P(LinkOnDesktop, TheCountersShowThePollsOnTheWireAndTheIdentification) {
  if (const std::string why = desktop_->WhyNot(Sight::ControlTexts); !why.empty()) {
    GTEST_SKIP() << why;
  }
  LinkWireReading wire;
  ASSERT_NO_FATAL_FAILURE(RunPolls(wire));

  // Every poll on the wire was answered, so each one is counted good and none failed.
  const ControlListing controls = desktop_->Controls(kMainWindowName);
  ASSERT_FALSE(controls.Empty()) << "no controls read from the main window";
  const auto total = static_cast<long>(wire.requests);
  EXPECT_EQ(controls.CounterBesideLabel(kAllPolls), total);
  EXPECT_EQ(controls.CounterBesideLabel(kGoodPolls), total);
  for (const char* label : kFailureCounters)
    EXPECT_EQ(controls.CounterBesideLabel(label), 0) << label;
  EXPECT_TRUE(controls.Find("Static", kIdentification)) << "the identification is not shown";
  ExitFromStart();
}

TEST_P(LinkOnDesktop, AStartOnAPortThatDoesNotOpenLeavesTheWindowIdle) {
  const testsupport::TempFolder nowhere("melvik-no-port");
  ASSERT_TRUE(nowhere.Made());
  ASSERT_TRUE(desktop_->Configure(LinkParams(), {{kLinkPort, (nowhere.Path() / "COM1").string()}}));
  std::string window;
  ASSERT_TRUE(OpenMainWindow(*desktop_, window));

  // Start can be tried again at once: each try counts one port error and nothing else. An odd
  // number of tries: had one of them opened the port, the window would be running at the end.
  constexpr long kTries = 3;
  for (long tryNumber = 0; tryNumber < kTries; ++tryNumber) {
    ASSERT_TRUE(desktop_->PressKeys({"space"}));
  }
  if (Shows(*desktop_, Sight::ControlTexts)) {
    EXPECT_TRUE(WaitFor(
        [&] {
          return desktop_->Controls(kMainWindowName).CounterBesideLabel(kPortErrors) == kTries;
        },
        kLineLimit))
        << "the failed Starts were not counted as port errors";
    const ControlListing controls = desktop_->Controls(kMainWindowName);
    EXPECT_EQ(controls.CounterBesideLabel(kAllPolls), 0);
    EXPECT_EQ(controls.CounterBesideLabel(kGoodPolls), 0);
    const std::optional<ControlText> start = controls.Find("Button", "Старт");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->enabled);
  }
  // Exit is reachable from Start only while the window is idle.
  ExitFromStart();
}

INSTANTIATE_TEST_SUITE_P(Desktops, LinkOnDesktop, ::testing::Values(Desktop::Name()),
                         DesktopNameOf);

}  // namespace
}  // namespace e2e
