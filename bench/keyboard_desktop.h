// The desktop that the technician's keystrokes go to: the Linux program's private display or
// the Windows program's Wine session on the same display. Both find windows and press keys
// through xdotool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "private_desktop.h"

namespace bench {

class KeyboardDesktop {
 public:
  virtual ~KeyboardDesktop() = default;
  // The X id of the first visible window whose title contains name, waiting a bounded time;
  // empty if none comes up.
  virtual std::string FindWindow(std::string_view name) const = 0;
  virtual testing::AssertionResult Focus(const std::string& window) const = 0;
  // The keys in order, as xdotool names them ("space", "Tab", "shift+Tab").
  virtual testing::AssertionResult PressKeys(const std::vector<std::string>& keys) const = 0;
};

// The Linux program's private desktop.
class PrivateKeyboard final : public KeyboardDesktop {
 public:
  explicit PrivateKeyboard(const e2e::PrivateDesktop& desktop) : desktop_(desktop) {}

  std::string FindWindow(std::string_view name) const override { return desktop_.FindWindow(name); }
  testing::AssertionResult Focus(const std::string& window) const override {
    return desktop_.Focus(window);
  }
  testing::AssertionResult PressKeys(const std::vector<std::string>& keys) const override {
    return desktop_.PressKeys(keys);
  }

 private:
  const e2e::PrivateDesktop& desktop_;
};

}  // namespace bench
