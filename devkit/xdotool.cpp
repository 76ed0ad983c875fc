/*
 * Runs xdotool as a separate process for each step and turns the result into a window id or an
 * Outcome. Run puts the program name in front and applies the tool limit through RunCommand.
 * FindWindow repeats VisibleWindow until an id appears; Focus and PressKeys let Succeeded judge
 * the exit code.
 */
#include "xdotool.h"

#include <sstream>
#include <thread>
#include <utility>

namespace e2e {

testsupport::Outcome Succeeded(const testsupport::CommandResult& result, std::string_view what) {
  // An empty exitCode does not equal 0, so a command without an exit code counts as failed.
  if (result.exitCode == 0) return testsupport::Outcome::Done();
  return testsupport::Outcome::Failed(
      std::string(what) + " failed (" +
      (result.exitCode ? std::to_string(*result.exitCode) : std::string("no end in time")) +
      "): " + result.output + result.errors);
}

Xdotool::Xdotool(std::vector<std::string> environment, XdotoolLimits limits,
                 std::vector<std::string> keyOptions)
    : environment_(std::move(environment)), limits_(limits), keyOptions_(std::move(keyOptions)) {}

std::string Xdotool::FindWindow(std::string_view name) const {
  const auto deadline = std::chrono::steady_clock::now() + limits_.window;
  // The deadline is checked only between searches, so the wait can overrun by one search and one
  // pause.
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::string id = VisibleWindow(name); !id.empty()) return id;
    std::this_thread::sleep_for(limits_.searchPause);
  }
  return {};
}

std::string Xdotool::VisibleWindow(std::string_view name) const {
  const testsupport::CommandResult found =
      Run({"search", "--onlyvisible", "--name", std::string(name)});
  std::istringstream lines(found.output);
  std::string id;
  // Output "12\n34\n" gives "12"; with no output id stays empty, which means no window.
  std::getline(lines, id);
  return id;
}

testsupport::Outcome Xdotool::Focus(const std::string& window) const {
  return Succeeded(Run({"windowfocus", "--sync", window}), "focusing window " + window);
}

testsupport::Outcome Xdotool::PressKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments{"key"};
  // Options must stand before the keys: "--delay", "50" and "Tab" become "key --delay 50 Tab".
  arguments.insert(arguments.end(), keyOptions_.begin(), keyOptions_.end());
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  return Succeeded(Run(arguments), "pressing keys");
}

testsupport::CommandResult Xdotool::Run(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testsupport::RunCommand(argv, environment_, limits_.tool);
}

}  // namespace e2e
