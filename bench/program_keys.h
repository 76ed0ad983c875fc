// The technician's keystrokes on the program under test, through the private desktop's
// xdotool. The main window's tab order runs Start, Stop, Reset, Exit, About, the port group,
// the rate group, … and the scale test button last; the scale window's runs weight box,
// timeout list, port list, Exit, Start, Stop. Each step says what it failed at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "outcome.h"
#include "private_desktop.h"
#include "radio_keys.h"

namespace bench {

// The desktop that the keystrokes go to: the Linux program's private display or the Windows
// program's Wine session on the same display. Both find windows and press keys through xdotool.
class KeyboardDesktop {
 public:
  virtual ~KeyboardDesktop() = default;
  // The X id of the first visible window whose title contains name, waiting a bounded time;
  // empty if none comes up.
  virtual std::string FindWindow(std::string_view name) const = 0;
  virtual testsupport::Outcome Focus(const std::string& window) const = 0;
  // The keys in order, as xdotool names them ("space", "Tab", "shift+Tab").
  virtual testsupport::Outcome PressKeys(const std::vector<std::string>& keys) const = 0;
};

// The Linux program's private desktop.
class PrivateKeyboard final : public KeyboardDesktop {
 public:
  explicit PrivateKeyboard(const e2e::PrivateDesktop& desktop) : desktop_(desktop) {}

  std::string FindWindow(std::string_view name) const override { return desktop_.FindWindow(name); }
  testsupport::Outcome Focus(const std::string& window) const override {
    return desktop_.Focus(window);
  }
  testsupport::Outcome PressKeys(const std::vector<std::string>& keys) const override {
    return desktop_.PressKeys(keys);
  }

 private:
  const e2e::PrivateDesktop& desktop_;
};

class ProgramKeys {
 public:
  explicit ProgramKeys(const KeyboardDesktop& desktop) : desktop_(desktop) {}

  // Waits for the main window and gives it the keyboard: the focus is then on Start.
  bool FocusMainWindow();
  // From Start (the program idle): the port group's or the rate group's item index, then back
  // to Start. The object keeps track of the checked items: at first the one the settings or
  // the design give.
  bool ChoosePort(int index);
  bool ChooseRate(int index);
  // Space on the focused button: Start, and after it Stop, which Start focuses.
  bool PressFocusedButton();
  // From Start: the scale test window, with the focus in its weight box.
  bool OpenScaleWindow();
  // From the weight box: Start of the scale test; Stop (the focus went back to the weight
  // box when Start was disabled); Exit, which closes the window, after Stop.
  bool StartScaleTest();
  bool StopScaleTest();
  bool CloseScaleWindow();

  const std::string& Error() const { return error_; }

 private:
  bool Press(const std::vector<std::string>& keys, const char* what);
  bool ChooseItem(std::size_t tabsFromStart, RadioGroupShape group, int& current, int index,
                  const char* what);

  const KeyboardDesktop& desktop_;
  std::string mainWindow_;
  int port_ = 0;   // Com1: SerialPC=1 in the benchmark's settings
  int rate_ = 11;  // "300", the design's rate
  std::string error_;
};

}  // namespace bench
