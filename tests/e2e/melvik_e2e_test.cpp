// The built program under a private X server, driven from the keyboard as a technician would:
// Space on Start, a few polls of the register simulator, Space on Stop, Tab to Exit and Space.
// The wire shows what the program did; the pseudo-terminal shows the speed it set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "line_speed_probe.h"
#include "register_simulator.h"
#include "xvfb_display.h"

#ifndef MELVIK_TEST_PROGRAM
#error "MELVIK_TEST_PROGRAM must name the built program"
#endif

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kToolLimit{5000};
constexpr milliseconds kWindowLimit{10000};
constexpr milliseconds kPollLimit{10000};
constexpr milliseconds kExitLimit{5000};
constexpr milliseconds kSearchPause{100};
constexpr std::uint32_t kConfiguredSpeed = 9600;
constexpr std::size_t kPollsToWatch = 3;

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

// The frames the PC writes, spelt out byte by byte.
std::vector<std::uint8_t> Run(std::size_t count, std::uint8_t value) {
  return std::vector<std::uint8_t>(count, value);
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

const std::vector<std::uint8_t> kRequestForRegister1 =
    Join({Run(10, 0xFF), {0x11, 0x11, '0', '1'}, Run(10, 0xFF)});
const std::vector<std::uint8_t> kAcknowledgement =
    Join({{0x06}, Run(11, 0xFF), {0x13, 0x13}, Run(15, 0xFF)});
const std::vector<std::uint8_t> kClosing = Join({Run(9, 0xFF), {0x13, 0x13}, Run(9, 0xFF)});

struct WireReading {
  std::size_t requests = 0;
  std::size_t acknowledgements = 0;
  std::size_t closings = 0;
  bool closingLast = false;
  std::size_t unparsedAt = 0;  // position of the first byte that fits no frame, or the size
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at,
                const std::vector<std::uint8_t>& frame) {
  return bytes.size() - at >= frame.size() &&
         std::equal(frame.begin(), frame.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

WireReading ReadWire(const std::vector<std::uint8_t>& bytes) {
  WireReading reading;
  std::size_t at = 0;
  while (at < bytes.size()) {
    reading.closingLast = false;
    if (StartsWith(bytes, at, kRequestForRegister1)) {
      ++reading.requests;
      at += kRequestForRegister1.size();
    } else if (StartsWith(bytes, at, kAcknowledgement)) {
      ++reading.acknowledgements;
      at += kAcknowledgement.size();
    } else if (StartsWith(bytes, at, kClosing)) {
      ++reading.closings;
      reading.closingLast = true;
      at += kClosing.size();
    } else {
      break;
    }
  }
  reading.unparsedAt = at;
  return reading;
}

class MelvikEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    ASSERT_FALSE(runtime_.Path().empty());
    ::chmod(runtime_.Path().c_str(), 0700);
    ASSERT_TRUE(display_.Ok()) << display_.Error();

    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    ASSERT_TRUE(opened.endpoint) << opened.error;
    // A second descriptor of the master, only to read the line settings back.
    speedProbeFd_ = ::dup(opened.endpoint->Fd());
    ASSERT_GE(speedProbeFd_, 0);
    sim::RegisterConfig config;
    config.identification = "654321";
    config.number = 1;
    register_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), std::move(config));
    ASSERT_TRUE(register_->Start());

    std::ofstream settings(scratch_.Path() / "melvik.ini");
    settings << "[Params]\r\nSerialPC=1\r\nSpeedPC=" << kConfiguredSpeed
             << "\r\nSerialScale=2\r\n\r\n[Ports]\r\nCOM1=" << register_->PeerPath() << "\r\n";
  }

  void TearDown() override {
    program_.reset();
    if (register_) register_->Stop();
    if (speedProbeFd_ >= 0) ::close(speedProbeFd_);
  }

  std::vector<std::string> Environment() const {
    std::vector<std::string> environment{"DISPLAY=" + display_.Name(),
                                         "XDG_RUNTIME_DIR=" + runtime_.Path().string(),
                                         "HOME=" + scratch_.Path().string(),
                                         "PATH=/usr/bin:/bin",
                                         "LANG=C.UTF-8",
                                         "QT_QPA_PLATFORM=xcb"};
    // A sanitizer build of the program runs with the options the test itself was given.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        environment.push_back(name + ("=" + std::string(value)));
    }
    return environment;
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

  // The main window's X id, once it is mapped; empty if it does not come up in time.
  std::string FindMainWindow() const {
    const auto deadline = std::chrono::steady_clock::now() + kWindowLimit;
    while (std::chrono::steady_clock::now() < deadline) {
      const CommandResult found = Xdotool({"search", "--onlyvisible", "--name", "Melvik"});
      std::istringstream lines(found.output);
      std::string id;
      if (std::getline(lines, id) && !id.empty()) return id;
      std::this_thread::sleep_for(kSearchPause);
    }
    return {};
  }

  void PressKey(const std::string& key) const {
    const CommandResult pressed = Xdotool({"key", key});
    ASSERT_EQ(pressed.exitCode, 0) << pressed.output;
  }

  TempFolder scratch_{"melvik-e2e"};
  TempFolder runtime_{"melvik-e2e-runtime"};
  XvfbDisplay display_;
  std::unique_ptr<sim::RegisterSimulator> register_;
  std::unique_ptr<ChildProcess> program_;
  int speedProbeFd_ = -1;
};

TEST_F(MelvikEndToEnd, KeyboardStartPollsTheRegisterAndStopClosesTheLink) {
  StartProgram();
  const std::string window = FindMainWindow();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  const CommandResult focused = Xdotool({"windowfocus", "--sync", window});
  ASSERT_EQ(focused.exitCode, 0) << focused.output;

  // Start has the first place in the tab order, so it has the focus: Space starts the test.
  PressKey("space");
  const bool polled = register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.acknowledgements >= kPollsToWatch; },
      kPollLimit);
  ASSERT_TRUE(polled) << "no polls: the first focus was not on Start";
  EXPECT_EQ(ReadLineSpeed(speedProbeFd_), kConfiguredSpeed);

  // Start gave the focus to Stop: Space again stops the test and closes the port.
  PressKey("space");
  ASSERT_TRUE(register_->WaitForSummary(
      [](const sim::RegisterSummary& s) { return s.closings == 1; }, kPollLimit))
      << "no closing sequence after Space on Stop";
  // Nothing more reaches the line once the port is closed.
  const std::size_t writtenAtStop = register_->Log().Count(sim::Direction::FromPc);
  std::this_thread::sleep_for(milliseconds{500});
  EXPECT_EQ(register_->Log().Count(sim::Direction::FromPc), writtenAtStop);

  const WireReading wire = ReadWire(register_->Log().Bytes(sim::Direction::FromPc));
  EXPECT_EQ(wire.unparsedAt, writtenAtStop) << "bytes that fit no frame of the link";
  EXPECT_GE(wire.requests, kPollsToWatch);
  EXPECT_EQ(wire.acknowledgements, wire.requests);
  EXPECT_EQ(wire.closings, 1U);
  EXPECT_TRUE(wire.closingLast);

  // Stop gave the focus back to Start; Tab skips the disabled Stop, so Reset, then Exit.
  PressKey("Tab");
  PressKey("Tab");
  PressKey("space");
  EXPECT_EQ(program_->WaitForExit(kExitLimit), 0) << "Exit did not end the program with 0";
}

}  // namespace
}  // namespace e2e
