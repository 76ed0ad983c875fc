// Fixture of the link test window's tests: the three windows created in start-up order into
// their globals, a scratch current directory for the settings file, and a register simulator
// on a pseudo-terminal wired to "COM1".
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "application.h"
#include "com_port_override.h"
#include "qt_events.h"
#include "qt_window_set.h"
#include "register_simulator.h"
#include "system_ports.h"
#include "temp_folder.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace unit1test {

using std::chrono::milliseconds;

// Long enough for the window system's activation and focus messages to arrive.
constexpr milliseconds kSettle{100};
// Bound of every wait for polls; far above what any case needs.
constexpr milliseconds kPollWait{5000};

// A fresh folder made the current directory for the object's life; the previous one returns.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()), folder_("unit1") {
    if (folder_.Made()) std::filesystem::current_path(folder_.Path());
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  bool Ok() const { return folder_.Made(); }
  const std::filesystem::path& Path() const { return folder_.Path(); }

  void WriteSettings(std::string_view text) const { folder_.Write("melvik.ini", text); }

 private:
  std::filesystem::path previous_;
  testsupport::TempFolder folder_;  // removed after the previous directory is back
};

// The register simulator on a fresh pseudo-terminal, running on its own thread.
class PtyRegister {
 public:
  explicit PtyRegister(sim::RegisterConfig config) {
    sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
    if (!opened.endpoint) {
      error_ = opened.error;
      return;
    }
    simulator_ =
        std::make_unique<sim::RegisterSimulator>(std::move(*opened.endpoint), std::move(config));
    if (!simulator_->Start()) error_ = "the simulator did not start";
  }

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  sim::RegisterSimulator& Sim() { return *simulator_; }
  const std::string& Path() const { return simulator_->PeerPath(); }

 private:
  std::unique_ptr<sim::RegisterSimulator> simulator_;
  std::string error_;
};

class Unit1Test : public testsupport::WindowSetTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.Ok());
    // No test may reach a real serial device: every COM name points into the scratch folder
    // until a test wires one to a pseudo-terminal.
    for (int number = serial::PortMap::kFirstPort; number <= serial::PortMap::kLastPort; ++number) {
      serial::SystemPorts().Map().SetOverride(
          number, (scratch_.Path() / ("no-device-COM" + std::to_string(number))).string());
    }
    WindowSetTest::SetUp();
  }

  void TearDown() override {
    WindowSetTest::TearDown();
    serial::SystemPorts().Map().ClearOverrides();
  }

  // Shows the main window as the message loop does; its first activation reads the settings.
  static void ShowMainWindow() {
    Form1->Show();
    testsupport::WaitUntil([] { return forms::Application()->ActiveForm() == Form1; }, kPollWait);
    testsupport::PumpFor(kSettle);
  }

  // A register on a pseudo-terminal, mapped to "COM1" (port item 0 of the window).
  std::unique_ptr<PtyRegister> AttachRegister(sim::RegisterConfig config = {}) {
    auto attached = std::make_unique<PtyRegister>(std::move(config));
    if (attached->Ok()) {
      serial::SystemPorts().Map().SetOverride(testsupport::kTestComNumber, attached->Path());
    }
    return attached;
  }

  const ScratchDirectory& Scratch() const { return scratch_; }

 private:
  ScratchDirectory scratch_;
};

}  // namespace unit1test
