// Both Windows programs under Wine, joined as a technician joins two COM ports with a
// null-modem cable: melvik-test.exe on COM1, ecr-sim.exe on COM2, the two ports mapped to two
// Linux pseudo-terminals whose masters the test's relay joins. The tool's counters, read from
// its window, rise with every poll good, and the simulator's summary counts the same polls.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "desktop_steps.h"
#include "line_holders.h"
#include "pty_relay.h"
#include "wine_console.h"
#include "wine_desktop.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kOpenLimit{30000};
// Two programs under one Wine server take longer than the one of the desktop scenarios.
constexpr milliseconds kTwoProgramsPollLimit{30000};
constexpr long kPollsToWatch = 3;
constexpr int kToolPort = 1;
constexpr int kSimulatorPort = 2;
constexpr int kExitOk = 0;
const char* const kIdentification = "654321";
const char* const kGoodPolls = "Без ошибок:";
const char* const kAllPolls = "Всего запросов:";
const char* const kStartCaption = "Старт";

class WineToolAndSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    if (!WineDesktop::ProgramsBuilt(missing) || !WindowsSimulatorBuilt(missing)) {
      GTEST_SKIP() << "not built yet: " << missing;
    }
    desktop_ = std::make_unique<WineDesktop>();
    ASSERT_TRUE(desktop_->Ready());
    ASSERT_TRUE(relay_.Ok()) << relay_.Error();
    ASSERT_TRUE(desktop_->MapPort(kToolPort, relay_.SlavePath(0)));
    ASSERT_TRUE(desktop_->MapPort(kSimulatorPort, relay_.SlavePath(1)));
    desktop_->WriteSettings("[Params]\r\nSerialPC=1\r\nSpeedPC=38400\r\nSerialScale=2\r\n");
  }

  void TearDown() override {
    simulator_.reset();
    desktop_.reset();
  }

  // The counter beside label once it shows at least least, or what it showed last.
  std::optional<long> CounterReaching(const char* label, long least) {
    std::optional<long> shown;
    WaitFor(
        [&] {
          shown = desktop_->Controls(kMainWindowName).CounterBesideLabel(label);
          return shown && *shown >= least;
        },
        kTwoProgramsPollLimit);
    return shown;
  }

  // Whether Start is enabled again, as it is once Stop has closed the port.
  bool WaitUntilStopped() {
    return WaitFor(
        [&] {
          const std::optional<ControlText> start =
              desktop_->Controls(kMainWindowName).Find("Button", kStartCaption);
          return start && start->enabled;
        },
        kTwoProgramsPollLimit);
  }

  std::unique_ptr<WineDesktop> desktop_;
  PtyRelay relay_;
  std::unique_ptr<testsupport::ChildProcess> simulator_;
};

TEST_F(WineToolAndSimulator, TheToolCountsEveryPollOfTheSimulatorGood) {
  simulator_ = StartWindowsSimulator({"register", "--device", "COM2", "--id", kIdentification});
  ASSERT_TRUE(simulator_->Started()) << simulator_->Error();
  ASSERT_TRUE(WaitUntilHeld(relay_.SlavePath(1), kOpenLimit)) << "ecr-sim.exe did not open COM2";

  std::string window;
  ASSERT_TRUE(OpenMainWindow(*desktop_, window));
  // Start has the focus first: Space starts the polls.
  ASSERT_TRUE(desktop_->PressKeys({"space"}));
  const std::optional<long> good = CounterReaching(kGoodPolls, kPollsToWatch);
  ASSERT_TRUE(good && *good >= kPollsToWatch) << "good polls shown: " << good.value_or(-1);
  // Stop has the focus now.
  ASSERT_TRUE(desktop_->PressKeys({"space"}));
  ASSERT_TRUE(WaitUntilStopped()) << "Start was not enabled again after Stop";

  const ControlListing controls = desktop_->Controls(kMainWindowName);
  ASSERT_FALSE(controls.Empty()) << "the probe found no main window";
  const std::optional<long> total = controls.CounterBesideLabel(kAllPolls);
  ASSERT_TRUE(total);
  EXPECT_GE(*total, kPollsToWatch);
  EXPECT_EQ(controls.CounterBesideLabel(kGoodPolls), total);
  for (const char* label : {"Ошибка порта:", "Нет ответа от кассы:", "Неправильный ответ кассы:",
                            "Нет конца блока данных:", "Нет контрольной суммы:"}) {
    EXPECT_EQ(controls.CounterBesideLabel(label), 0) << label;
  }
  EXPECT_TRUE(controls.Find("Static", kIdentification)) << "the identification is not shown";

  // The simulator saw the same polls, each acknowledged, and the tool's closing sequence.
  ASSERT_TRUE(simulator_->Signal(SIGINT));
  const auto status = simulator_->WaitForExit(kExitLimit);
  ASSERT_TRUE(status) << "ecr-sim.exe did not end on Ctrl+C";
  EXPECT_EQ(*status, kExitOk) << simulator_->Stderr();
  const std::string& out = simulator_->Stdout();
  EXPECT_NE(out.find("acknowledgements " + std::to_string(*total) + ", closings 1,"),
            std::string::npos)
      << out;

  // Reset, then Exit.
  ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "space"}));
  EXPECT_EQ(desktop_->WaitForExit(kExitLimit), kExitOk);
}

}  // namespace
}  // namespace e2e
