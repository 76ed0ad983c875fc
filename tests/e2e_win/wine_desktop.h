// A private desktop for one run of the Windows program under Wine: a scratch folder that is
// its working folder, an Xvfb display, a Wine prefix of the tests' own (made once, kept in the
// build folder) whose COM1 and COM2 are symbolic links that a test points at a device, the
// program itself, the probe that reads its controls, and the xdotool steps of a technician.
// Everything it starts it stops: the program by its PID, Wine's server and the processes of
// the prefix through the server's own stop command. The Desktop of the Windows program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "control_listing.h"
#include "desktop.h"
#include "temp_folder.h"
#include "xdotool.h"
#include "xvfb_display.h"

namespace e2e {

using testsupport::ChildProcess;
using testsupport::CommandResult;
using testsupport::RunCommand;
using testsupport::SpawnOptions;
using testsupport::TempFolder;

class WineDesktop final : public Desktop {
 public:
  static constexpr auto kPrefixLimit = std::chrono::seconds{120};
  static constexpr auto kToolLimit = std::chrono::milliseconds{15000};
  static constexpr auto kWindowLimit = std::chrono::milliseconds{30000};
  static constexpr auto kSearchPause = std::chrono::milliseconds{200};

  WineDesktop();
  // Stops the program and the prefix's Wine server before the display goes.
  ~WineDesktop() override;
  WineDesktop(const WineDesktop&) = delete;
  WineDesktop& operator=(const WineDesktop&) = delete;

  // Skips the test when the Windows build has not made the program and the probe.
  static bool ProgramsBuilt(std::string& missing);

  // Success when the folder, the display and the prefix are there; otherwise what is missing.
  testing::AssertionResult Ready() const override;
  void WriteSettings(std::string_view text) const;
  // Points COMn (1 or 2) of the prefix at a device path.
  testing::AssertionResult MapPort(int number, const std::string& device) const;
  // COM1 and COM2 are Wine's own ports here, so melvik.ini has no section "Ports".
  testing::AssertionResult Configure(std::string_view params, const PortMap& ports) override;

  testing::AssertionResult StartProgram() override;
  ChildProcess& Program() { return *program_; }
  bool ProgramRunning() override { return program_->Running(); }
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) override {
    return program_->WaitForExit(limit);
  }

  // The X id of the first visible window whose title contains name, waiting up to
  // kWindowLimit; empty if none comes up.
  std::string FindWindow(std::string_view name) const override;
  std::string VisibleWindow(std::string_view name) const override;
  std::chrono::milliseconds WindowLimit() const override { return kWindowLimit; }
  testing::AssertionResult Focus(const std::string& window) const override;
  testing::AssertionResult PressKeys(const std::vector<std::string>& keys) const override;

  // The controls of the program's windows whose caption contains captionPart, as the probe
  // reads them; empty when no such window is shown.
  ControlListing Controls(std::string_view captionPart) const override;
  std::optional<WindowPicture> Screenshot(const std::string& window) const override;
  std::string WhyNot(Sight sight) const override;

 private:
  std::vector<std::string> Environment() const;
  CommandResult Wine(const std::vector<std::string>& arguments,
                     std::chrono::milliseconds limit) const;
  CommandResult Quietly(const std::vector<std::string>& argv,
                        std::chrono::milliseconds limit) const;
  Xdotool Keys() const;
  testing::AssertionResult PreparePrefix() const;
  testing::AssertionResult StartWine() const;
  void StopWine() const;

  TempFolder scratch_;
  XvfbDisplay display_;
  testing::AssertionResult prefix_ = testing::AssertionFailure();
  std::unique_ptr<ChildProcess> program_;
};

}  // namespace e2e
