/*
 * Drives the program by fixed key sequences without reading back where the focus is, so a step
 * works only from the focus it expects and the order of calls matters. Radio choices compute their
 * keys from the item chosen last. Key presses go through Press, which puts the name of the failed
 * step into error_.
 */
#include "program_keys.h"

#include <cstddef>

namespace bench {
namespace {

const char* const kMainWindowName = "Melvik";
const char* const kScaleWindowName = "весового адаптера";

constexpr RadioGroupShape kPortGroup{.items = 8, .rows = 2};
constexpr RadioGroupShape kRateGroup{.items = 15, .rows = 5};
// From Start, Tab passes Reset, Exit and About (Stop is disabled), then the port group.
constexpr std::size_t kTabsFromStartToPorts = 4;
// A radio group is a single tab stop, so the rate group lies just one Tab beyond the port group.
constexpr std::size_t kTabsFromStartToRates = 5;

}  // namespace

bool ProgramKeys::FocusMainWindow() {
  mainWindow_ = desktop_.FindWindow(kMainWindowName);
  if (mainWindow_.empty()) {
    error_ = "the main window did not appear";
    return false;
  }
  const testsupport::Outcome focused = desktop_.Focus(mainWindow_);
  if (!focused) error_ = focused.Error();
  return static_cast<bool>(focused);
}

bool ProgramKeys::ChoosePort(int index) {
  return ChooseItem(kTabsFromStartToPorts, kPortGroup, port_, index, "choosing the port");
}

bool ProgramKeys::ChooseRate(int index) {
  return ChooseItem(kTabsFromStartToRates, kRateGroup, rate_, index, "choosing the rate");
}

bool ProgramKeys::ChooseItem(std::size_t tabsFromStart, RadioGroupShape group, int& current,
                             int index, const char* what) {
  if (!Press(RadioKeys(tabsFromStart, group, current, index), what)) return false;
  // Recorded only once the keys have gone through: the next choice is computed from this item, and
  // a wrong one would lead it to another button.
  current = index;
  return true;
}

bool ProgramKeys::PressFocusedButton() { return Press({"space"}, "pressing a button"); }

bool ProgramKeys::OpenScaleWindow() {
  // Shift+Tab from Start wraps round to the last stop of the tab order, the scale test button.
  if (!Press({"shift+Tab", "space"}, "opening the scale window")) return false;
  const std::string scaleWindow = desktop_.FindWindow(kScaleWindowName);
  if (scaleWindow.empty()) {
    error_ = "the scale test window did not open";
    return false;
  }
  const testsupport::Outcome focused = desktop_.Focus(scaleWindow);
  if (!focused) error_ = focused.Error();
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

// error_ is not cleared on success, so it has a meaning only after a step has returned false.
bool ProgramKeys::Press(const std::vector<std::string>& keys, const char* what) {
  const testsupport::Outcome pressed = desktop_.PressKeys(keys);
  if (!pressed) error_ = std::string(what) + ": " + pressed.Error();
  return static_cast<bool>(pressed);
}

}  // namespace bench
