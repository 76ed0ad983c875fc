// Finding a program's windows on an X display and pressing keys in them, with xdotool; the
// end-to-end tests of both platforms drive their program through it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "outcome.h"

namespace e2e {

// How long each xdotool call, and the wait for a window, may take; how often to look again.
struct XdotoolLimits {
  std::chrono::milliseconds tool;
  std::chrono::milliseconds window;
  std::chrono::milliseconds searchPause;
};

// A command's success, or what it printed when it failed or did not end in time.
testsupport::Outcome Succeeded(const testsupport::CommandResult& result, std::string_view what);

class Xdotool {
 public:
  // environment names the display (DISPLAY=...); keyOptions go before the keys ("--delay").
  Xdotool(std::vector<std::string> environment, XdotoolLimits limits,
          std::vector<std::string> keyOptions = {});

  // The X id of the first visible window whose title contains name, waiting for it up to the
  // window limit; empty if none comes up.
  std::string FindWindow(std::string_view name) const;
  // The same without waiting: empty if no such window is visible now.
  std::string VisibleWindow(std::string_view name) const;

  // Without a window manager a window takes the keyboard only when told to.
  testsupport::Outcome Focus(const std::string& window) const;
  // The keys in order, as xdotool names them ("space", "Tab", "shift+Tab").
  testsupport::Outcome PressKeys(const std::vector<std::string>& keys) const;

 private:
  testsupport::CommandResult Run(const std::vector<std::string>& arguments) const;

  std::vector<std::string> environment_;
  XdotoolLimits limits_;
  std::vector<std::string> keyOptions_;
};

}  // namespace e2e
