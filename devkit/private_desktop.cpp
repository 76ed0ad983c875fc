/*
 * Sets up one isolated run of the program: the folders and the display come up with the object,
 * and Ready reports the first one that is absent. The program and each xdotool call get the same
 * Environment(), which is how they meet on one display. The window and key methods build a new
 * Xdotool per call, so no state is kept between them.
 */
#include "private_desktop.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef MELVIK_TEST_PROGRAM
#error "MELVIK_TEST_PROGRAM must name the built program"
#endif

namespace e2e {

// The runtime folder must belong to the user alone, or Qt ignores it: TempFolder's is.
PrivateDesktop::PrivateDesktop(const char* stem)
    : scratch_(stem), runtime_(std::string(stem) + "-runtime") {}

PrivateDesktop::~PrivateDesktop() { StopProgram(); }

Outcome PrivateDesktop::Ready() const {
  if (scratch_.Path().empty()) return Outcome::Failed("no scratch folder");
  if (runtime_.Path().empty()) return Outcome::Failed("no runtime folder");
  if (!display_.Ok()) return Outcome::Failed(display_.Error());
  return Outcome::Done();
}

void PrivateDesktop::WriteSettings(std::string_view text) const {
  std::ofstream settings(Scratch() / "melvik.ini", std::ios::binary | std::ios::trunc);
  settings << text;
}

std::vector<std::string> PrivateDesktop::Environment() const {
  // QT_QPA_PLATFORM=xcb makes Qt use the X display named here instead of choosing another platform
  // plugin.
  std::vector<std::string> environment{"DISPLAY=" + display_.Name(),
                                       "XDG_RUNTIME_DIR=" + runtime_.Path().string(),
                                       "HOME=" + scratch_.Path().string(),
                                       "PATH=/usr/bin:/bin",
                                       "LANG=C.UTF-8",
                                       "QT_QPA_PLATFORM=xcb"};
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    // An option that is not set is left out, not passed on as an empty value.
    if (const char* value = std::getenv(name)) {
      environment.push_back(std::string(name) + "=" + value);
    }
  }
  return environment;
}

Outcome PrivateDesktop::StartProgram() {
  testsupport::SpawnOptions options;
  options.argv = {MELVIK_TEST_PROGRAM};
  options.environment = Environment();
  options.workingDirectory = scratch_.Path().string();
  // The new child starts before the assignment destroys an earlier one, so a second call has both
  // running for a moment. After a failed start program_ still holds the object, and its Error() is
  // read below.
  program_ = std::make_unique<ChildProcess>(options);
  if (program_->Started()) return Outcome::Done();
  return Outcome::Failed("the program did not start: " + program_->Error());
}

Xdotool PrivateDesktop::Keys() const {
  // The three limits are matched by position and have the same type, so a swapped order would
  // still compile.
  return Xdotool(Environment(), {kToolLimit, kWindowLimit, kSearchPause});
}

std::string PrivateDesktop::FindWindow(std::string_view name) const {
  return Keys().FindWindow(name);
}

std::string PrivateDesktop::VisibleWindow(std::string_view name) const {
  return Keys().VisibleWindow(name);
}

Outcome PrivateDesktop::Focus(const std::string& window) const { return Keys().Focus(window); }

Outcome PrivateDesktop::PressKeys(const std::vector<std::string>& keys) const {
  return Keys().PressKeys(keys);
}

}  // namespace e2e
