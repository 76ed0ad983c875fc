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
#include <thread>

#include "line_holders.h"
#include "pty_relay.h"
#include "wine_console.h"
#include "wine_desktop.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kOpenLimit{30000};
constexpr milliseconds kPollLimit{30000};
constexpr milliseconds kExitLimit{15000};
constexpr milliseconds kLookAgain{300};
constexpr long kPollsToWatch = 3;
constexpr int kToolPort = 1;
constexpr int kSimulatorPort = 2;
constexpr int kExitOk = 0;
const char* const kMainWindowName = "Melvik";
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

  // The counter beside label once it shows at least least, looking again until limit.
  std::optional<long> CounterReaching(const char* label, long least) {
    const auto deadline = std::chrono::steady_clock::now() + kPollLimit;
    std::optional<long> shown;
    while (std::chrono::steady_clock::now() < deadline) {  // bounded by the deadline
      shown = desktop_->Controls(kMainWindowName).CounterBesideLabel(label);
      if (shown && *shown >= least) {
        break;
      }
      std::this_thread::sleep_for(kLookAgain);
    }
    return shown;
  }

  // Whether Start is enabled again, as it is once Stop has closed the port.
  bool WaitUntilStopped() {
    const auto deadline = std::chrono::steady_clock::now() + kPollLimit;
    while (std::chrono::steady_clock::now() < deadline) {  // bounded by the deadline
      const std::optional<ControlText> start =
          desktop_->Controls(kMainWindowName).Find("Button", kStartCaption);
      if (start && start->enabled) {
        return true;
      }
      std::this_thread::sleep_for(kLookAgain);
    }
    return false;
  }

  std::unique_ptr<WineDesktop> desktop_;
  PtyRelay relay_;
  std::unique_ptr<testsupport::ChildProcess> simulator_;
};

TEST_F(WineToolAndSimulator, TheToolCountsEveryPollOfTheSimulatorGood) {
  simulator_ = StartWindowsSimulator({"register", "--device", "COM2", "--id", kIdentification});
  ASSERT_TRUE(simulator_->Started()) << simulator_->Error();
  ASSERT_TRUE(WaitUntilHeld(relay_.SlavePath(1), kOpenLimit)) << "ecr-sim.exe did not open COM2";

  ASSERT_TRUE(desktop_->StartProgram());
  const std::string window = desktop_->FindWindow(kMainWindowName);
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(desktop_->Focus(window));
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
  EXPECT_EQ(desktop_->Program().WaitForExit(kExitLimit), kExitOk);
}

}  // namespace
}  // namespace e2e
