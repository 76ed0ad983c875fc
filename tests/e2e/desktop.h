// A private desktop on which a test runs the built program as a technician would: a scratch
// folder with a melvik.ini, COM ports that lead to devices of the test's choosing, the
// program's windows found by title, keys pressed in them, their controls read back and their
// pixels looked at. One implementation per program: the Linux program under Xvfb
// (xvfb_desktop.cpp), the Windows program under Wine (tests/e2e_win/wine_desktop.cpp).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_listing.h"
#include "window_picture.h"

namespace e2e {

// What a desktop may be unable to show; a test that needs it says why it is left out.
enum class Sight {
  // The texts and states of a window's controls, read from outside the program.
  ControlTexts,
  // Whether the program holds its port, as another program that tries to lock it sees.
  PortLock,
};

// COM port number (1, 2, ...) to the device path it leads to.
using PortMap = std::map<int, std::string>;

class Desktop {
 public:
  // A fresh desktop; check Ready() before use.
  static std::unique_ptr<Desktop> Create();
  // Empty when the programs this desktop runs are built; otherwise what is missing.
  static std::string NotBuilt();
  // The desktop's name in the names of the scenarios run on it ("Xvfb", "Wine").
  static std::string Name();
  virtual ~Desktop() = default;

  // Success when everything the desktop started is up; otherwise what is missing.
  virtual testing::AssertionResult Ready() const = 0;
  // melvik.ini in the program's folder with the section "Params" exactly as given (CRLF line
  // ends), and each COM port of ports leading to its device.
  virtual testing::AssertionResult Configure(std::string_view params, const PortMap& ports) = 0;

  virtual testing::AssertionResult StartProgram() = 0;
  virtual bool ProgramRunning() = 0;
  // The program's exit code once it ends within limit; nothing when it does not.
  virtual std::optional<int> WaitForExit(std::chrono::milliseconds limit) = 0;

  // The id of the first visible window whose title contains name (case-insensitive, as an
  // extended regular expression), waiting for it up to WindowLimit(); empty if none comes.
  virtual std::string FindWindow(std::string_view name) const = 0;
  // The same without waiting: empty if no such window is visible now.
  virtual std::string VisibleWindow(std::string_view name) const = 0;
  // How long a window of this desktop may take to appear or go.
  virtual std::chrono::milliseconds WindowLimit() const = 0;
  virtual testing::AssertionResult Focus(const std::string& window) const = 0;
  // The keys in order, as xdotool names them ("space", "Tab", "shift+Tab", "Return").
  virtual testing::AssertionResult PressKeys(const std::vector<std::string>& keys) const = 0;

  // The controls of the visible windows whose title contains titlePart; empty when there are
  // none or when the desktop cannot read them (WhyNot(Sight::ControlTexts)).
  virtual ControlListing Controls(std::string_view titlePart) const = 0;
  // The pixels of a window as the display shows them now.
  virtual std::optional<WindowPicture> Screenshot(const std::string& window) const = 0;

  // Empty, or why this desktop cannot show sight.
  virtual std::string WhyNot(Sight sight) const = 0;
};

}  // namespace e2e
