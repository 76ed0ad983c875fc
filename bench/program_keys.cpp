#include "program_keys.h"

#include <cstddef>

namespace bench {
namespace {

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

// The rate group lays its 15 items out in 3 columns of 5, filled column by column.
constexpr int kRateRows = 5;
constexpr int kRateColumns = 3;
// From Start, Tab passes Reset, Exit, About and the port group (Stop is disabled).
constexpr std::size_t kTabsFromStartToRates = 5;

std::vector<std::string> Repeated(const std::string& key, std::size_t count) {
  return std::vector<std::string>(count, key);
}

void Append(std::vector<std::string>& keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

}  // namespace

bool ProgramKeys::FocusMainWindow() {
  mainWindow_ = desktop_.FindWindow(kMainWindowName);
  if (mainWindow_.empty()) {
    error_ = "the main window did not appear";
    return false;
  }
  const testing::AssertionResult focused = desktop_.Focus(mainWindow_);
  if (!focused) error_ = focused.message();
  return static_cast<bool>(focused);
}

bool ProgramKeys::ChooseRate(int index) {
  // Arrow keys move the check within the group and stop at its edges: first to the top left
  // item, wherever the check was, then across and down to the wanted one.
  std::vector<std::string> keys = Repeated("Tab", kTabsFromStartToRates);
  Append(keys, Repeated("Up", kRateRows - 1));
  Append(keys, Repeated("Left", kRateColumns - 1));
  Append(keys, Repeated("Right", static_cast<std::size_t>(index / kRateRows)));
  Append(keys, Repeated("Down", static_cast<std::size_t>(index % kRateRows)));
  Append(keys, Repeated("shift+Tab", kTabsFromStartToRates));
  return Press(keys, "choosing the rate");
}

bool ProgramKeys::PressFocusedButton() { return Press({"space"}, "pressing a button"); }

bool ProgramKeys::OpenScaleWindow() {
  if (!Press({"shift+Tab", "space"}, "opening the scale window")) return false;
  const std::string scaleWindow = desktop_.FindWindow(kScaleWindowName);
  if (scaleWindow.empty()) {
    error_ = "the scale test window did not open";
    return false;
  }
  const testing::AssertionResult focused = desktop_.Focus(scaleWindow);
  if (!focused) error_ = focused.message();
  return static_cast<bool>(focused);
}

bool ProgramKeys::StartScaleTest() {
  return Press({"Tab", "Tab", "Tab", "Tab", "space"}, "starting the scale test");
}

bool ProgramKeys::StopScaleTest() {
  return Press({"Tab", "Tab", "Tab", "space"}, "stopping the scale test");
}

bool ProgramKeys::CloseScaleWindow() {
  return Press({"Tab", "Tab", "Tab", "space"}, "closing the scale window");
}

bool ProgramKeys::Press(const std::vector<std::string>& keys, const char* what) {
  const testing::AssertionResult pressed = desktop_.PressKeys(keys);
  if (!pressed) error_ = std::string(what) + ": " + pressed.message();
  return static_cast<bool>(pressed);
}

}  // namespace bench
