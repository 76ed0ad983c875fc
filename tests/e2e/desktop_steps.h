// The steps and bounds that every scenario on a desktop shares: the windows' titles, how long
// the line may take, and the first steps of a technician at the keyboard.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "desktop.h"
#include "wait_for.h"

namespace e2e {

// Bounds wide enough for the slower desktop (Wine), so that one suite serves both.
constexpr auto kLineLimit = std::chrono::milliseconds{10000};
constexpr auto kPollLimit = std::chrono::milliseconds{20000};
constexpr auto kExitLimit = std::chrono::milliseconds{15000};
constexpr auto kCheckPause = std::chrono::milliseconds{50};

// Parts of the windows' titles, plain text that reads the same as a regular expression.
constexpr const char* kMainWindowName = "ЭККА Melvik";
constexpr const char* kScaleWindowName = "весового адаптера";
// A message box is captioned with the application title, the program's name; as a regular
// expression the whole title, since the main window's title holds the name too.
constexpr const char* kMessageBoxCaption = "melvik-test";
constexpr const char* kMessageBoxName = "^melvik-test$";

inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  return testsupport::WaitFor(condition, limit, kCheckPause);
}

// A fresh desktop, or why the test cannot have one.
inline testing::AssertionResult MakeDesktop(std::unique_ptr<Desktop>& desktop) {
  desktop = Desktop::Create();
  return desktop->Ready();
}

// Starts the program and gives its main window the keyboard; the window's id.
inline testing::AssertionResult OpenMainWindow(Desktop& desktop, std::string& window) {
  if (auto started = desktop.StartProgram(); !started) return started;
  window = desktop.FindWindow(kMainWindowName);
  if (window.empty()) return testing::AssertionFailure() << "the main window did not appear";
  return desktop.Focus(window);
}

// The one parameter of every scenario: the desktop it runs on, for the scenario's name.
class OnDesktop : public ::testing::TestWithParam<std::string> {};

inline std::string DesktopNameOf(const testing::TestParamInfo<std::string>& info) {
  return info.param;
}

// Whether the desktop can show sight; when not, the reason goes into the test's record.
inline bool Shows(const Desktop& desktop, Sight sight) {
  const std::string why = desktop.WhyNot(sight);
  if (why.empty()) return true;
  testing::Test::RecordProperty("not_shown", why);
  std::cout << "[ NOT SHOWN ] " << why << "\n";
  return false;
}

}  // namespace e2e
