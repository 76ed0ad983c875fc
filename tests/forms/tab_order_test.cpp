// The tab order: showing a form focuses its first tab stop; Tab and Shift+Tab follow TabOrder
// within each container, depth first, going round and passing over controls that are no tab
// stop or are disabled; disabling the focused control hands the focus on to the next stop.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formsdriver::Key;
using formstest::MakeForm;

constexpr std::chrono::milliseconds kSettle{50};

// The scale window's layout in small: a panel (tab order 0) holding the weight box (0), a
// timeout list (1) and a port list (2), then Exit (1), Start (3), Stop (4) on the form,
// created in another order than their tab order. Reset (5) is no tab stop.
class TabOrderTest : public testing::Test {
 protected:
  TabOrderTest() : form_(MakeForm()) {
    Add("Start", new forms::TButton(form_.get()), 3, {8, 368, 75, 25});
    auto* panel = new forms::TPanel(form_.get());
    panel->SetBounds(8, 8, 337, 233);
    panel->SetTabOrder(0);
    Add("Ports", new forms::TComboBox(panel), 2, {168, 32, 145, 24});
    Add("Weight", new forms::TMaskEdit(panel), 0, {88, 136, 105, 37});
    Add("Timeouts", new forms::TComboBox(panel), 1, {88, 192, 105, 24});
    Add("Stop", new forms::TButton(form_.get()), 4, {96, 368, 75, 25});
    auto* reset = new forms::TButton(form_.get());
    Add("Reset", reset, 5, {248, 368, 75, 25});
    reset->SetTabStop(false);
    Add("Exit", new forms::TButton(form_.get()), 1, {248, 424, 75, 25});
    form_->SetClientSize(360, 460);
  }

  struct Bounds {
    int left, top, width, height;
  };

  // The panel is not in the map, so it is reached through the parent of a control it holds.
  forms::TPanel* Panel() const {
    return static_cast<forms::TPanel*>(controls_.at("Weight")->Parent());
  }

  void Add(const std::string& name, forms::TControl* control, int tabOrder, Bounds b) {
    control->SetBounds(b.left, b.top, b.width, b.height);
    control->SetTabOrder(tabOrder);
    controls_[name] = control;
  }

  void Show() {
    ASSERT_TRUE(formstest::ShowActive(form_.get()));
    formsdriver::PumpFor(kSettle);
  }

  // The control the layer names as focused, checked against the native focus.
  std::string FocusedName() const {
    for (const auto& [name, control] : controls_) {
      if (!control->Focused()) continue;
      EXPECT_TRUE(formsdriver::HoldsTheFocus(control)) << name << " is focused for the layer only";
      return name;
    }
    return "(none)";
  }

  std::unique_ptr<formstest::TestForm> form_;
  std::map<std::string, forms::TControl*> controls_;
};

TEST_F(TabOrderTest, ShowingFocusesTheFirstTabStop) {
  Show();
  EXPECT_EQ(FocusedName(), "Weight");
  EXPECT_FALSE(Panel()->Focused()) << "a container counted as focused for its child";
}

TEST_F(TabOrderTest, TabFollowsTheTabOrderWithinEachContainerAndSkipsNonStops) {
  Show();
  const std::vector<std::string> expected = {"Weight", "Timeouts", "Ports", "Exit",
                                             "Start",  "Stop",     "Weight"};
  std::vector<std::string> visited = {FocusedName()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    formsdriver::PressKey(form_.get(), Key::Tab);
    visited.push_back(FocusedName());
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(TabOrderTest, ShiftTabGoesBackwards) {
  Show();
  formsdriver::PressKey(form_.get(), Key::ShiftTab);
  EXPECT_EQ(FocusedName(), "Stop");
  formsdriver::PressKey(form_.get(), Key::ShiftTab);
  EXPECT_EQ(FocusedName(), "Start");
}

TEST_F(TabOrderTest, ANonStopStillTakesTheFocusWhenAsked) {
  Show();
  controls_["Reset"]->SetFocus();
  EXPECT_EQ(FocusedName(), "Reset");
}

TEST_F(TabOrderTest, DisabledControlsAreSkipped) {
  controls_["Exit"]->SetEnabled(false);
  Show();
  controls_["Ports"]->SetFocus();
  formsdriver::PressKey(form_.get(), Key::Tab);
  EXPECT_EQ(FocusedName(), "Start");
}

TEST_F(TabOrderTest, DisablingTheFocusedControlHandsTheFocusOnToTheNextTabStop) {
  Show();
  controls_["Exit"]->SetFocus();
  ASSERT_EQ(FocusedName(), "Exit");
  controls_["Start"]->SetEnabled(false);
  controls_["Exit"]->SetEnabled(false);
  EXPECT_EQ(FocusedName(), "Stop") << "the disabled control in between is passed over";
}

}  // namespace
