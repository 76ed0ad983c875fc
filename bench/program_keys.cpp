#include "program_keys.h"

#include <cstddef>

namespace bench {
namespace {

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

// The groups fill their columns one after another: the ports 8 items in 4 columns of 2, the
// rates 15 in 3 columns of 5.
constexpr int kPortRows = 2;
constexpr int kPortColumns = 4;
constexpr int kRateRows = 5;
constexpr int kRateColumns = 3;
// From Start, Tab passes Reset, Exit and About (Stop is disabled), then the port group.
constexpr std::size_t kTabsFromStartToPorts = 4;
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

bool ProgramKeys::ChoosePort(int index) {
  return ChooseItem(kTabsFromStartToPorts, kPortRows, kPortColumns, index, "choosing the port");
}

bool ProgramKeys::ChooseRate(int index) {
  return ChooseItem(kTabsFromStartToRates, kRateRows, kRateColumns, index, "choosing the rate");
}

bool ProgramKeys::ChooseItem(std::size_t tabsFromStart, int rows, int columns, int index,
                             const char* what) {
  // Arrow keys move the check within the group and stop at its edges: first to the top left
  // item, wherever the check was, then across and down to the wanted one.
  std::vector<std::string> keys = Repeated("Tab", tabsFromStart);
  Append(keys, Repeated("Up", static_cast<std::size_t>(rows - 1)));
  Append(keys, Repeated("Left", static_cast<std::size_t>(columns - 1)));
  Append(keys, Repeated("Right", static_cast<std::size_t>(index / rows)));
  Append(keys, Repeated("Down", static_cast<std::size_t>(index % rows)));
  Append(keys, Repeated("shift+Tab", tabsFromStart));
  return Press(keys, what);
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
