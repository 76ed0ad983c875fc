// The scale adapter test of the built program on a desktop, driven from the keyboard: from
// the main window into the scale test window, Start, the simulator's scale client asking for
// the weight through COM1, Stop, Exit. The wire shows the replies byte for byte; the
// pseudo-terminal shows the line set; the signal bar's pixels show the answers' green and the
// watchdog's red.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop_line.h"
#include "desktop_steps.h"
#include "endpoint.h"
#include "hand_frames.h"
#include "line_frame.h"
#include "line_speed_probe.h"
#include "port_lock.h"
#include "scale_client.h"
#include "temp_folder.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kRequestsLimit{30000};
constexpr std::uint32_t kScaleSpeed = 4800;
constexpr std::size_t kRequests = 6;
constexpr std::size_t kMalformedEvery = 3;
// Longer than an answer with its 300 ms green signal, so that every request finds the
// window reading and its reply comes within the client's reply window.
constexpr milliseconds kRequestPeriod{700};
constexpr int kScalePort = 1;
constexpr const char* kScaleParams = "SerialScale=1\r\nTimeout=30\r\nWeight=12,5\r\n";
// A one-second watchdog: red for 300 ms in every 1.3 s while the line is silent.
constexpr const char* kWatchdogParams = "SerialScale=1\r\nTimeout=1\r\nWeight=12,5\r\n";
constexpr const char* kStartCaption = "Старт";
constexpr const char* kStopCaption = "Стоп";
constexpr const char* kNoRequestMessage = "От кассы нет запроса на вес!";
constexpr Colour kRed{255, 0, 0};
constexpr Colour kYellow{255, 255, 0};
constexpr Colour kGreen{0, 128, 0};
// Most of the signal bar (225 x 25 design pixels, scaled down to 96 dots per inch at least).
constexpr std::size_t kBarPixels = 2000;

// The focus moves weight box, timeout list, port list, Exit, Start, Stop, Reset; disabled
// buttons are skipped. Each path starts in the weight box.
const std::vector<std::string> kToStart{"Tab", "Tab", "Tab", "Tab", "space"};
const std::vector<std::string> kToStopWhileRunning{"Tab", "Tab", "Tab", "space"};
const std::vector<std::string> kToExit{"Tab", "Tab", "Tab", "space"};

class ScaleOnDesktop : public OnDesktopWithLine {
 protected:
  void SetUp() override {
    if (const std::string missing = Desktop::NotBuilt(); !missing.empty()) GTEST_SKIP() << missing;
    std::optional<sim::Endpoint> nearEnd;
    ASSERT_NO_FATAL_FAILURE(StartDesktopAndLine(nearEnd));
    sim::ScaleClientConfig config;
    config.count = kRequests;
    config.period = kRequestPeriod;
    config.malformedEvery = kMalformedEvery;
    config.expectWeight = "012,500";
    client_ = std::make_unique<sim::ScaleClient>(std::move(*nearEnd), std::move(config));
  }

  void TearDown() override {
    desktop_.reset();
    client_.reset();
  }

  // From the main window into the scale test window, whose focus is in the weight box.
  void OpenScaleWindow(std::string_view params, const PortMap& ports) {
    ASSERT_TRUE(desktop_->Configure(params, ports));
    std::string mainWindow;
    ASSERT_TRUE(OpenMainWindow(*desktop_, mainWindow));
    // The focus starts on Start; the scale test button is last in the tab order.
    ASSERT_TRUE(desktop_->PressKeys({"shift+Tab", "space"}));
    scaleWindow_ = desktop_->FindWindow(kScaleWindowName);
    ASSERT_FALSE(scaleWindow_.empty()) << "the scale test window did not open";
    ASSERT_TRUE(desktop_->Focus(scaleWindow_));
  }

  // Start on the line of the scale client, until the port is configured.
  void StartOnTheLine(std::string_view params) {
    ASSERT_NO_FATAL_FAILURE(OpenScaleWindow(params, {{kScalePort, linePath_}}));
    ASSERT_TRUE(desktop_->PressKeys(kToStart));
    ASSERT_TRUE(WaitFor([&] { return speedProbe_->Speed() == kScaleSpeed; }, kLineLimit))
        << "Start did not configure the port";
    EXPECT_EQ(TwoStopBits(linePath_), true) << "the scale line runs with two stop bits";
  }

  // The state of the scale window's button with this caption.
  std::optional<bool> ButtonEnabled(const char* caption) const {
    const auto button = desktop_->Controls(kScaleWindowName).Find("Button", caption);
    if (!button) return std::nullopt;
    return button->enabled;
  }

  // Stop during a run, then Exit: the scale test window closes, the program goes on.
  void StopAndExit() {
    ASSERT_TRUE(desktop_->PressKeys(kToStopWhileRunning));
    if (Shows(*desktop_, Sight::PortLock)) {
      EXPECT_TRUE(WaitFor([&] { return PortIsFree(linePath_); }, kLineLimit))
          << "Stop did not release the port";
    }
    if (Shows(*desktop_, Sight::ControlTexts)) {
      EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(kStartCaption) == true; }, kLineLimit))
          << "Stop did not end the run";
    }
    // Stop put the focus into the weight box.
    ExpectExitClosesTheWindow();
  }

  void ExpectExitClosesTheWindow() {
    ASSERT_TRUE(desktop_->PressKeys(kToExit));
    EXPECT_TRUE(WaitFor([&] { return desktop_->VisibleWindow(kScaleWindowName).empty(); },
                        desktop_->WindowLimit()))
        << "Exit did not close the scale test window";
    EXPECT_TRUE(desktop_->ProgramRunning());
  }

  // How many pixels of the scale test window show colour, looking again until at least
  // kBarPixels do or limit has passed.
  std::size_t BarPixelsWithin(Colour colour, milliseconds limit) const {
    std::size_t most = 0;
    WaitFor(
        [&] {
          const std::optional<WindowPicture> picture = desktop_->Screenshot(scaleWindow_);
          if (picture) most = std::max(most, picture->Count(colour));
          return most >= kBarPixels;
        },
        limit);
    return most;
  }

  std::string scaleWindow_;
  std::unique_ptr<sim::ScaleClient> client_;
};

TEST_P(ScaleOnDesktop, KeyboardRunAnswersTheRegistersWeightRequestsUntilStop) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheLine(kScaleParams));
  if (Shows(*desktop_, Sight::PortLock)) {
    EXPECT_FALSE(PortIsFree(linePath_)) << "the program does not hold the port during the run";
  }
  if (Shows(*desktop_, Sight::ControlTexts)) {
    EXPECT_EQ(ButtonEnabled(kStartCaption), false) << "Start stays enabled during the run";
  }

  ASSERT_TRUE(client_->Start());
  // Each answer shows green for 300 ms; the pictures catch at least one of them.
  EXPECT_GE(BarPixelsWithin(kGreen, kRequestsLimit), kBarPixels) << "no answer showed green";
  ASSERT_TRUE(client_->WaitForSummary([](const sim::ScaleSummary& s) { return s.finished; },
                                      kRequestsLimit))
      << "the requests were not all judged";
  const sim::ScaleSummary summary = client_->Summary();
  EXPECT_EQ(summary.requests, kRequests);
  EXPECT_EQ(summary.malformedRequests, kRequests / kMalformedEvery);
  EXPECT_EQ(summary.right, kRequests);
  EXPECT_EQ(summary.silentOnMalformed, kRequests / kMalformedEvery);
  EXPECT_EQ(summary.wrong, 0U);
  EXPECT_EQ(summary.missing, 0U);
  std::vector<std::uint8_t> replies;
  for (std::size_t i = 0; i < kRequests - kRequests / kMalformedEvery; ++i) {
    replies.insert(replies.end(), testsupport::kReplyFor012500.begin(),
                   testsupport::kReplyFor012500.end());
  }
  EXPECT_EQ(client_->Log().Bytes(sim::Direction::FromPc), replies);

  StopAndExit();
}

TEST_P(ScaleOnDesktop, WithoutRequestsTheWatchdogTurnsTheBarRed) {
  ASSERT_NO_FATAL_FAILURE(OpenScaleWindow(kWatchdogParams, {{kScalePort, linePath_}}));
  // At rest the bar is yellow and nothing is red: the red below is the watchdog's.
  EXPECT_GE(BarPixelsWithin(kYellow, desktop_->WindowLimit()), kBarPixels)
      << "the signal bar is not yellow at rest";
  const std::optional<WindowPicture> atRest = desktop_->Screenshot(scaleWindow_);
  ASSERT_TRUE(atRest) << "no picture of the scale test window";
  EXPECT_EQ(atRest->Count(kRed), 0U);

  ASSERT_TRUE(desktop_->PressKeys(kToStart));
  ASSERT_TRUE(WaitFor([&] { return speedProbe_->Speed() == kScaleSpeed; }, kLineLimit))
      << "Start did not configure the port";
  EXPECT_GE(BarPixelsWithin(kRed, kLineLimit), kBarPixels) << "the bar never turned red";
  if (Shows(*desktop_, Sight::ControlTexts)) {
    EXPECT_TRUE(desktop_->Controls(kScaleWindowName).Find("Static", kNoRequestMessage))
        << "the message line does not say that no request came";
  }
  StopAndExit();
}

TEST_P(ScaleOnDesktop, AStartOnAPortThatDoesNotOpenShowsItsMessageAndLeavesTheWindowIdle) {
  const testsupport::TempFolder nowhere("melvik-no-port");
  ASSERT_TRUE(nowhere.Made());
  ASSERT_NO_FATAL_FAILURE(
      OpenScaleWindow(kScaleParams, {{kScalePort, (nowhere.Path() / "COM1").string()}}));
  ASSERT_TRUE(desktop_->PressKeys(kToStart));

  const std::string box = desktop_->FindWindow(kMessageBoxName);
  ASSERT_FALSE(box.empty()) << "no message box for the port that does not open";
  if (Shows(*desktop_, Sight::ControlTexts)) {
    EXPECT_TRUE(desktop_->Controls(kMessageBoxCaption)
                    .FindStartingWith("Static", "Невозможно открыть порт"))
        << "the message box does not say that the port does not open";
  }
  ASSERT_TRUE(desktop_->Focus(box));
  ASSERT_TRUE(desktop_->PressKeys({"Return"}));
  ASSERT_TRUE(WaitFor([&] { return desktop_->VisibleWindow(kMessageBoxName).empty(); },
                      desktop_->WindowLimit()))
      << "the message box did not close";

  if (Shows(*desktop_, Sight::ControlTexts)) {
    EXPECT_EQ(ButtonEnabled(kStartCaption), true);
    EXPECT_EQ(ButtonEnabled(kStopCaption), false);
    EXPECT_EQ(ButtonEnabled("Выход"), true);
    EXPECT_EQ(ButtonEnabled("Сбросить"), true);
  }
  // The focus went back into the weight box, and Exit is enabled again.
  ASSERT_TRUE(desktop_->Focus(scaleWindow_));
  ExpectExitClosesTheWindow();
}

INSTANTIATE_TEST_SUITE_P(Desktops, ScaleOnDesktop, ::testing::Values(Desktop::Name()),
                         DesktopNameOf);

}  // namespace
}  // namespace e2e
