// The desktop of the Linux program: its own Xvfb with the program under Qt's xcb platform, the
// COM ports mapped in melvik.ini's section "Ports".
#include <sstream>

#include "desktop.h"
#include "outcome_assertion.h"
#include "private_desktop.h"

namespace e2e {
namespace {

constexpr std::string_view kDisplayVariable = "DISPLAY=";

// Hands each step to a PrivateDesktop and turns the outcomes into gtest results, so that tests
// written against Desktop need not know which desktop they run on.
class XvfbDesktop final : public Desktop {
 public:
  testing::AssertionResult Ready() const override { return Asserted(desktop_.Ready()); }

  testing::AssertionResult Configure(std::string_view params, const PortMap& ports) override {
    std::ostringstream settings;
    // The caller's params go in unchanged, followed by one line for each port: number 1 with
    // device /dev/pts/5 becomes COM1=/dev/pts/5.
    settings << "[Params]\r\n" << params << "\r\n[Ports]\r\n";
    for (const auto& [number, device] : ports)
      settings << "COM" << number << "=" << device << "\r\n";
    desktop_.WriteSettings(settings.str());
    return testing::AssertionSuccess();
  }

  testing::AssertionResult StartProgram() override { return Asserted(desktop_.StartProgram()); }
  bool ProgramRunning() override { return desktop_.Program().Running(); }
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) override {
    return desktop_.Program().WaitForExit(limit);
  }

  std::string FindWindow(std::string_view name) const override { return desktop_.FindWindow(name); }
  std::string VisibleWindow(std::string_view name) const override {
    return desktop_.VisibleWindow(name);
  }
  std::chrono::milliseconds WindowLimit() const override { return PrivateDesktop::kWindowLimit; }
  testing::AssertionResult Focus(const std::string& window) const override {
    return Asserted(desktop_.Focus(window));
  }
  testing::AssertionResult PressKeys(const std::vector<std::string>& keys) const override {
    return Asserted(desktop_.PressKeys(keys));
  }

  ControlListing Controls(std::string_view) const override { return {}; }
  std::optional<WindowPicture> Screenshot(const std::string& window) const override {
    // The display is read from the environment that the desktop itself gives out, so no second
    // copy of its name has to be kept in step. The prefix includes the equals sign, so DISPLAY=:7
    // leaves exactly ":7" for CaptureWindow.
    for (const std::string& variable : desktop_.Environment()) {
      if (variable.starts_with(kDisplayVariable)) {
        return CaptureWindow(variable.substr(kDisplayVariable.size()), window);
      }
    }
    return std::nullopt;
  }

  // An empty answer means that nothing stands in the way of this sight; a text is the reason why
  // it cannot be had here, as with the empty listing from Controls.
  std::string WhyNot(Sight sight) const override {
    switch (sight) {
      case Sight::ControlTexts:
        return "Qt widgets answer no other process for their texts without an accessibility "
               "bus, which the private display does not run";
      case Sight::PortLock:
        return {};
    }
    return {};
  }

 private:
  // Built and destroyed with this object, so each Create() gives a desktop of its own.
  PrivateDesktop desktop_{"melvik-e2e"};
};

}  // namespace

std::string Desktop::NotBuilt() { return {}; }

std::string Desktop::Name() { return "Xvfb"; }

// The static members of Desktop are defined here for the Xvfb desktop; a test program can link
// only one set of these definitions.
std::unique_ptr<Desktop> Desktop::Create() { return std::make_unique<XvfbDesktop>(); }

}  // namespace e2e
