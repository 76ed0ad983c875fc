// The scale adapter test of the Windows program under Wine, driven from the keyboard: from
// the main window into the scale test window, Start, the simulator's scale client asking for
// the weight through COM1, Stop, Exit. The wire shows the replies byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "endpoint.h"
#include "hand_frames.h"
#include "line_frame.h"
#include "line_speed_probe.h"
#include "scale_client.h"
#include "wait_for.h"
#include "wine_desktop.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kLineLimit{10000};
constexpr milliseconds kRequestsLimit{30000};
constexpr milliseconds kCheckPause{50};
constexpr std::uint32_t kScaleSpeed = 4800;
constexpr std::size_t kRequests = 6;
constexpr std::size_t kMalformedEvery = 3;
// Longer than an answer with its 300 ms green signal, so that every request finds the
// window reading and its reply comes within the client's reply window.
constexpr milliseconds kRequestPeriod{700};

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

bool WaitFor(const std::function<bool()>& condition, milliseconds limit) {
  return testsupport::WaitFor(condition, limit, kCheckPause);
}

class WineScaleEndToEnd : public ::testing::Test {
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
    sim::ScaleClientConfig config;
    config.count = kRequests;
    config.period = kRequestPeriod;
    config.malformedEvery = kMalformedEvery;
    config.expectWeight = "012,500";
    client_ = std::make_unique<sim::ScaleClient>(std::move(*opened.endpoint), std::move(config));

    ASSERT_TRUE(desktop_->MapPort(1, linePath_));
    desktop_->WriteSettings("[Params]\r\nSerialScale=1\r\nTimeout=30\r\nWeight=12,5\r\n");
  }

  void TearDown() override {
    desktop_.reset();
    client_.reset();
  }

  // The state of the scale window's button with this caption, as the probe reads it.
  std::optional<bool> ButtonEnabled(const char* caption) const {
    const auto button = desktop_->Controls(kScaleWindowName).Find("Button", caption);
    if (!button) return std::nullopt;
    return button->enabled;
  }

  std::unique_ptr<WineDesktop> desktop_;
  std::string linePath_;
  std::unique_ptr<sim::ScaleClient> client_;
  std::optional<LineSpeedProbe> speedProbe_;
};

TEST_F(WineScaleEndToEnd, KeyboardRunAnswersTheRegistersWeightRequestsUntilStop) {
  ASSERT_TRUE(desktop_->StartProgram());
  const std::string mainWindow = desktop_->FindWindow(kMainWindowName);
  ASSERT_FALSE(mainWindow.empty()) << "the main window did not appear";
  ASSERT_TRUE(desktop_->Focus(mainWindow));

  // The focus starts on Start; the scale test button is last in the tab order.
  ASSERT_TRUE(desktop_->PressKeys({"shift+Tab", "space"}));
  const std::string scaleWindow = desktop_->FindWindow(kScaleWindowName);
  ASSERT_FALSE(scaleWindow.empty()) << "the scale test window did not open";
  ASSERT_TRUE(desktop_->Focus(scaleWindow));

  // The focus is in the weight box: timeout list, port list and Exit lie before Start.
  ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "Tab", "Tab", "space"}));
  ASSERT_TRUE(WaitFor([&] { return speedProbe_->Speed() == kScaleSpeed; }, kLineLimit))
      << "Start did not configure the port";
  EXPECT_EQ(TwoStopBits(linePath_), true) << "the scale line runs with two stop bits";
  EXPECT_EQ(ButtonEnabled("Старт"), false) << "Start stays enabled during the run";

  ASSERT_TRUE(client_->Start());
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

  // The weight box has the focus again after Start was disabled: port list, then Stop.
  ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "Tab", "space"}));
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled("Старт") == true; }, kLineLimit))
      << "Stop did not end the run";

  // Stop put the focus into the weight box; Exit follows the two lists.
  ASSERT_TRUE(desktop_->PressKeys({"Tab", "Tab", "Tab", "space"}));
  EXPECT_TRUE(WaitFor([&] { return desktop_->VisibleWindow(kScaleWindowName).empty(); },
                      WineDesktop::kWindowLimit))
      << "Exit did not close the scale test window";
  EXPECT_TRUE(desktop_->Program().Running());
}

}  // namespace
}  // namespace e2e
