// The tab chain: Tab walks the controls by TabOrder within each container, depth first; a
// shown form gives the focus to its first enabled, shown tab stop, passing over containers
// that are disabled or hidden; a radio group is one stop that Tab enters at its checked item.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;

// The scale window in small: a panel (tab order 0) holding the weight box (0), a timeout
// list (1) and a port list (2), then Exit (1), a rate group (2), Start (3), Stop (4) and
// Reset (5, no tab stop) on the form, created in another order than their tab order.
class NestedTabChainTest : public testing::Test {
 protected:
  NestedTabChainTest() : form_(formstest::MakeForm()) {
    Add("Start", new forms::TButton(form_.get()), 3);
    panel_ = new forms::TPanel(form_.get());
    panel_->SetBounds(8, 8, 337, 233);
    panel_->SetTabOrder(0);
    Add("Ports", new forms::TComboBox(panel_), 2);
    Add("Weight", new forms::TMaskEdit(panel_), 0);
    Add("Timeouts", new forms::TComboBox(panel_), 1);
    Add("Stop", new forms::TButton(form_.get()), 4);
    auto* reset = new forms::TButton(form_.get());
    Add("Reset", reset, 5);
    reset->SetTabStop(false);
    rates_ = new forms::TRadioGroup(form_.get());
    rates_->SetItems({"300", "600", "1200"});
    Add("Rates", rates_, 2);
    Add("Exit", new forms::TButton(form_.get()), 1);
  }

  void Add(const std::string& name, forms::TControl* control, int tabOrder) {
    control->SetBounds(8, 8 + 30 * static_cast<int>(controls_.size()), 75, 25);
    control->SetTabOrder(tabOrder);
    controls_[name] = control;
  }

  void ShowAndActivate() {
    form_->Show();
    ASSERT_TRUE(formsdriver::WaitUntil(
        [this] { return forms::Application()->ActiveForm() == form_.get(); }, milliseconds{50}));
  }

  void Press(fakeforms::Key key) { fakeforms::Press(form_->Widget(), key); }

  std::string FocusedName() const {
    std::string focused;
    for (const auto& [name, control] : controls_) {
      if (!control->Focused()) continue;
      if (!focused.empty()) focused += "+";
      focused += name;
    }
    return focused.empty() ? "(none)" : focused;
  }

  std::vector<std::string> Walk(fakeforms::Key key, std::size_t presses) {
    std::vector<std::string> visited = {FocusedName()};
    for (std::size_t i = 0; i < presses; ++i) {
      Press(key);
      visited.push_back(FocusedName());
    }
    return visited;
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TPanel* panel_ = nullptr;
  forms::TRadioGroup* rates_ = nullptr;
  std::map<std::string, forms::TControl*> controls_;
};

TEST_F(NestedTabChainTest, ShowingFocusesTheFirstTabStopAndNotItsContainer) {
  ShowAndActivate();
  EXPECT_EQ(FocusedName(), "Weight");
  EXPECT_FALSE(panel_->Focused());
}

TEST_F(NestedTabChainTest, TabFollowsTheTabOrderWithinEachContainerDepthFirst) {
  ShowAndActivate();
  EXPECT_EQ(Walk(fakeforms::Key::Tab, 7),
            (std::vector<std::string>{"Weight", "Timeouts", "Ports", "Exit", "Rates", "Start",
                                      "Stop", "Weight"}));
}

TEST_F(NestedTabChainTest, ShiftTabWalksTheSameChainBackwards) {
  ShowAndActivate();
  EXPECT_EQ(Walk(fakeforms::Key::ShiftTab, 3),
            (std::vector<std::string>{"Weight", "Stop", "Start", "Rates"}));
}

TEST_F(NestedTabChainTest, TheRadioGroupIsEnteredAtItsCheckedItem) {
  rates_->SetItemIndex(2);
  ShowAndActivate();
  controls_["Exit"]->SetFocus();
  Press(fakeforms::Key::Tab);
  ASSERT_EQ(FocusedName(), "Rates");
  EXPECT_EQ(form_->Widget()->focus, rates_->ItemWidget(2));
  EXPECT_EQ(rates_->ItemIndex(), 2) << "entering the group checked another item";
  Press(fakeforms::Key::Tab);
  EXPECT_EQ(FocusedName(), "Start") << "Tab stopped at another item of the group";
}

// What is done to the controls before the form is shown, and which one the form focuses.
struct FirstStopCase {
  const char* name;
  std::function<void(std::map<std::string, forms::TControl*>&)> change;
  const char* expected;
};

void PrintTo(const FirstStopCase& c, std::ostream* out) { *out << c.name; }

class FirstTabStopTest : public NestedTabChainTest,
                         public testing::WithParamInterface<FirstStopCase> {};

TEST_P(FirstTabStopTest, IsTheFirstEnabledShownStopInTabOrder) {
  GetParam().change(controls_);
  ShowAndActivate();
  EXPECT_EQ(FocusedName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TabChain, FirstTabStopTest,
    testing::Values(FirstStopCase{"DisabledFirstIsPassedOver",
                                  [](auto& c) { c["Weight"]->SetEnabled(false); }, "Timeouts"},
                    FirstStopCase{"HiddenFirstIsPassedOver",
                                  [](auto& c) { c["Weight"]->SetVisible(false); }, "Timeouts"},
                    FirstStopCase{"NonStopFirstIsPassedOver",
                                  [](auto& c) { c["Weight"]->SetTabStop(false); }, "Timeouts"},
                    FirstStopCase{"ADisabledContainerTakesItsChildrenAlong",
                                  [](auto& c) { c["Weight"]->Parent()->SetEnabled(false); },
                                  "Exit"},
                    FirstStopCase{"AHiddenContainerTakesItsChildrenAlong",
                                  [](auto& c) { c["Weight"]->Parent()->SetVisible(false); },
                                  "Exit"},
                    FirstStopCase{"TabOrderCountsNotCreation",
                                  [](auto& c) {
                                    c["Weight"]->Parent()->SetTabOrder(9);
                                    c["Exit"]->SetEnabled(false);
                                  },
                                  "Rates"}),
    [](const testing::TestParamInfo<FirstStopCase>& info) { return info.param.name; });

}  // namespace
