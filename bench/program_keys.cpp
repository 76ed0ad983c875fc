#include "program_keys.h"

#include <cstddef>

namespace bench {
namespace {

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

// The groups fill their columns one after another, top to bottom: 8 ports in columns of 2,
// 15 rates in columns of 5; every column is full.
constexpr int kPorts = 8;
constexpr int kPortRows = 2;
constexpr int kRates = 15;
constexpr int kRateRows = 5;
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
  return ChooseItem(kTabsFromStartToPorts, kPortRows, kPorts, port_, index, "choosing the port");
}

bool ProgramKeys::ChooseRate(int index) {
  return ChooseItem(kTabsFromStartToRates, kRateRows, kRates, rate_, index, "choosing the rate");
}

// Two behaviours of the arrow keys reach the same item with the keys below. Either they move
// across the grid and stop at its edges, with Tab landing on some item of the group; or they
// step to the next (Down, Right) or previous (Up, Left) item in order, wrapping, with Tab
// landing on the checked item. Left past every column and Up past every row, as many in all
// as lead from the checked item back to the first in order, end on the first item. Then Down
// to the first column's bottom, Right to the wanted column, Down as often as the order needs
// (at a column's bottom that moves nothing in a grid), and Up to the wanted row.
bool ProgramKeys::ChooseItem(std::size_t tabsFromStart, int rows, int items, int& current,
                             int index, const char* what) {
  const auto count = [](int n) { return static_cast<std::size_t>(n); };
  const int columns = items / rows;
  const int lefts = columns - 1;
  int ups = ((current - lefts) % items + items) % items;
  if (ups < rows - 1) ups += items;
  const int column = index / rows;
  const int row = index % rows;
  std::vector<std::string> keys = Repeated("Tab", tabsFromStart);
  Append(keys, Repeated("Left", count(lefts)));
  Append(keys, Repeated("Up", count(ups)));
  Append(keys, Repeated("Down", count(rows - 1)));
  Append(keys, Repeated("Right", count(column)));
  Append(keys, Repeated("Down", count(column * (rows - 1))));
  Append(keys, Repeated("Up", count(rows - 1 - row)));
  Append(keys, Repeated("shift+Tab", tabsFromStart));
  if (!Press(keys, what)) return false;
  current = index;
  return true;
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
