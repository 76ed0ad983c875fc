// A private desktop for one run of the built program: a scratch folder that is its working
// folder and home, a private runtime folder, an Xvfb display, the program itself, and the
// xdotool steps of a technician at the keyboard. Everything it starts it stops by PID.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "outcome.h"
#include "temp_folder.h"
#include "xdotool.h"
#include "xvfb_display.h"

namespace e2e {

using testsupport::ChildProcess;
using testsupport::CommandResult;
using testsupport::Outcome;
using testsupport::TempFolder;

class PrivateDesktop {
 public:
  static constexpr auto kToolLimit = std::chrono::milliseconds{5000};
  static constexpr auto kWindowLimit = std::chrono::milliseconds{10000};
  static constexpr auto kSearchPause = std::chrono::milliseconds{100};

  // stem names the scratch and runtime folders.
  explicit PrivateDesktop(const char* stem);
  // Stops the program before the display goes.
  ~PrivateDesktop();
  PrivateDesktop(const PrivateDesktop&) = delete;
  PrivateDesktop& operator=(const PrivateDesktop&) = delete;

  // Success when the folders and the display are there; otherwise what is missing.
  Outcome Ready() const;
  const std::filesystem::path& Scratch() const { return scratch_.Path(); }
  // The program's settings file, melvik.ini in the scratch folder, with exactly text.
  void WriteSettings(std::string_view text) const;

  // The whole environment of the program and of xdotool: the private display and folders,
  // and the sanitizer options this test was given, for a sanitizer build of the program.
  std::vector<std::string> Environment() const;

  // Starts the built program in the scratch folder.
  Outcome StartProgram();
  // The running program; only after a successful StartProgram.
  ChildProcess& Program() { return *program_; }
  // Ends the program (if it still runs) and waits for it.
  void StopProgram() { program_.reset(); }

  // The X id of the first visible window whose title contains name, waiting for it up to
  // kWindowLimit; empty if none comes up.
  std::string FindWindow(std::string_view name) const;
  // The same without waiting: empty if no such window is visible now.
  std::string VisibleWindow(std::string_view name) const;

  // Without a window manager a window takes the keyboard only when told to.
  Outcome Focus(const std::string& window) const;
  // The keys in order, as xdotool names them ("space", "Tab", "shift+Tab").
  Outcome PressKeys(const std::vector<std::string>& keys) const;

 private:
  Xdotool Keys() const;

  TempFolder scratch_;
  TempFolder runtime_;
  XvfbDisplay display_;
  std::unique_ptr<ChildProcess> program_;
};

}  // namespace e2e
