// The scale adapter test of the built program under a private X server, driven from the
// keyboard: from the main window into the scale test window, Start, the simulator's scale
// client asking for the weight through COM1 as melvik.ini maps it, Stop, Exit. The wire shows
// the replies; the pseudo-terminal shows the speed set and when the port is let go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "endpoint.h"
#include "line_speed_probe.h"
#include "scale_client.h"
#include "xvfb_display.h"

#ifndef MELVIK_TEST_PROGRAM
#error "MELVIK_TEST_PROGRAM must name the built program"
#endif

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kToolLimit{5000};
constexpr milliseconds kWindowLimit{10000};
constexpr milliseconds kLineLimit{5000};
constexpr milliseconds kRequestsLimit{20000};
constexpr milliseconds kSearchPause{100};
constexpr std::uint32_t kScaleSpeed = 4800;
constexpr std::size_t kRequests = 6;
constexpr std::size_t kMalformedEvery = 3;
// Longer than an answer with its 300 ms green signal, so that every request finds the
// window reading and its reply comes within the client's reply window.
constexpr milliseconds kRequestPeriod{700};

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

// The settings' weight 12,5 becomes 012,500: its digits reversed, then eleven ASCII '0'.
const std::vector<std::uint8_t> kReplyFor012500 = {0x30, 0x30, 0x35, 0x32, 0x31, 0x30,
                                                   0x30, 0x30, 0x30, 0x30, 0x30, 0x30,
                                                   0x30, 0x30, 0x30, 0x30, 0x30};

// A folder that is removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whether another program could take the port now: the program holds it with flock.
bool PortIsFree(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return locked;
}

bool WaitFor(const std::function<bool()>& condition, milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kSearchPause / 4);
  }
  return true;
}

class ScaleEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    ASSERT_FALSE(runtime_.Path().empty());
    ::chmod(runtime_.Path().c_str(), 0700);
    ASSERT_TRUE(display_.Ok()) << display_.Error();

    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    linePath_ = opened.endpoint->PeerPath();
    speedProbeFd_ = ::dup(opened.endpoint->Fd());
    ASSERT_GE(speedProbeFd_, 0);
    sim::ScaleClientConfig config;
    config.count = kRequests;
    config.period = kRequestPeriod;
    config.malformedEvery = kMalformedEvery;
    config.expectWeight = "012,500";
    client_ = std::make_unique<sim::ScaleClient>(std::move(*opened.endpoint), std::move(config));

    std::ofstream settings(scratch_.Path() / "melvik.ini");
    settings << "[Params]\r\nSerialScale=1\r\nTimeout=30\r\nWeight=12,5\r\n\r\n[Ports]\r\nCOM1="
             << linePath_ << "\r\n";
  }

  void TearDown() override {
    program_.reset();
    client_.reset();
    if (speedProbeFd_ >= 0) ::close(speedProbeFd_);
  }

  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + display_.Name(),
            "XDG_RUNTIME_DIR=" + runtime_.Path().string(),
            "HOME=" + scratch_.Path().string(),
            "PATH=/usr/bin:/bin",
            "LANG=C.UTF-8",
            "QT_QPA_PLATFORM=xcb"};
  }

  CommandResult Xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, Environment(), kToolLimit);
  }

  void StartProgram() {
    SpawnOptions options;
    options.argv = {MELVIK_TEST_PROGRAM};
    options.environment = Environment();
    options.workingDirectory = scratch_.Path().string();
    program_ = std::make_unique<ChildProcess>(options);
    ASSERT_TRUE(program_->Started()) << program_->Error();
  }

  // The X id of the visible window whose title contains name; empty if none comes up in time.
  std::string FindWindow(const char* name) const {
    const auto deadline = std::chrono::steady_clock::now() + kWindowLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (const std::string id = VisibleWindow(name); !id.empty()) return id;
      std::this_thread::sleep_for(kSearchPause);
    }
    return {};
  }

  std::string VisibleWindow(const char* name) const {
    const CommandResult found = Xdotool({"search", "--onlyvisible", "--name", name});
    std::istringstream lines(found.output);
    std::string id;
    std::getline(lines, id);
    return id;
  }

  // Without a window manager a window takes the keyboard only when told to.
  void Focus(const std::string& window) const {
    const CommandResult focused = Xdotool({"windowfocus", "--sync", window});
    ASSERT_EQ(focused.exitCode, 0) << focused.output;
  }

  void PressKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments{"key"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    const CommandResult pressed = Xdotool(arguments);
    ASSERT_EQ(pressed.exitCode, 0) << pressed.output;
  }

  TempFolder scratch_{"melvik-scale-e2e"};
  TempFolder runtime_{"melvik-scale-e2e-runtime"};
  XvfbDisplay display_;
  std::string linePath_;
  std::unique_ptr<sim::ScaleClient> client_;
  std::unique_ptr<ChildProcess> program_;
  int speedProbeFd_ = -1;
};

TEST_F(ScaleEndToEnd, KeyboardRunAnswersTheRegistersWeightRequestsUntilStop) {
  StartProgram();
  const std::string mainWindow = FindWindow(kMainWindowName);
  ASSERT_FALSE(mainWindow.empty()) << "the main window did not appear";
  Focus(mainWindow);

  // The focus starts on Start; the scale test button is last in the tab order.
  PressKeys({"shift+Tab", "space"});
  const std::string scaleWindow = FindWindow(kScaleWindowName);
  ASSERT_FALSE(scaleWindow.empty()) << "the scale test window did not open";
  Focus(scaleWindow);

  // The focus is in the weight box: timeout list, port list and Exit lie before Start.
  PressKeys({"Tab", "Tab", "Tab", "Tab", "space"});
  ASSERT_TRUE(WaitFor([&] { return ReadLineSpeed(speedProbeFd_) == kScaleSpeed; }, kLineLimit))
      << "Start did not configure the port";
  EXPECT_FALSE(PortIsFree(linePath_)) << "the program does not hold the port during the run";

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
    replies.insert(replies.end(), kReplyFor012500.begin(), kReplyFor012500.end());
  }
  EXPECT_EQ(client_->Log().Bytes(sim::Direction::FromPc), replies);

  // The weight box has the focus again after Start was disabled: port list, then Stop.
  PressKeys({"Tab", "Tab", "Tab", "space"});
  EXPECT_TRUE(WaitFor([&] { return PortIsFree(linePath_); }, kLineLimit))
      << "Stop did not release the port";

  // Stop put the focus into the weight box; Exit follows the two lists.
  PressKeys({"Tab", "Tab", "Tab", "space"});
  EXPECT_TRUE(WaitFor([&] { return VisibleWindow(kScaleWindowName).empty(); }, kWindowLimit))
      << "Exit did not close the scale test window";
  EXPECT_TRUE(program_->Running());
}

}  // namespace
}  // namespace e2e
