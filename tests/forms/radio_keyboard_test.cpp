// A radio group from the keyboard: one tab stop that lands on the checked item and leaves from
// it. The arrow keys are in radio_arrow_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formsdriver::Key;

// Serves both ways: given to SetItemIndex it leaves no item checked, and ItemIndex must give it
// back unchanged.
constexpr int kNone = -1;

// A button, a radio group of four items in two columns, a button, in this tab order.
class RadioKeyboardTest : public testing::Test {
 protected:
  // The form is not shown here, so a test can choose the checked item before the window appears.
  RadioKeyboardTest() : form_(formstest::MakeForm()) {
    before_ = new forms::TButton(form_.get());
    before_->SetBounds(8, 8, 75, 25);
    before_->SetTabOrder(0);
    group_ = new forms::TRadioGroup(form_.get());
    group_->SetBounds(8, 40, 200, 80);
    group_->SetColumns(2);
    group_->SetItems({"Com1", "Com2", "Com3", "Com4"});
    group_->SetTabOrder(1);
    after_ = new forms::TButton(form_.get());
    after_->SetBounds(8, 130, 75, 25);
    after_->SetTabOrder(2);
  }

  // The focus is set last, after activation has settled, so that a focus given by the window's
  // activation does not replace it. A failed assertion here leaves only this helper: the test
  // records the failure and goes on without the focus set.
  void ShowWithFocusOn(forms::TControl* control) {
    ASSERT_TRUE(formstest::ShowActive(form_.get()));
    formsdriver::PumpFor(std::chrono::milliseconds{20});
    control->SetFocus();
  }

  int FocusedItem() const { return formsdriver::FocusedItem(group_); }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* before_ = nullptr;
  forms::TRadioGroup* group_ = nullptr;
  forms::TButton* after_ = nullptr;
};

// The value of checked is both the starting state and the state expected at the end, as Tab moves
// the focus only.
struct TabIntoCase {
  const char* name;
  int checked;
  bool backwards;  // Shift+Tab from the button after the group
  int focused;
};

void PrintTo(const TabIntoCase& c, std::ostream* out) { *out << c.name; }

class RadioTabIntoTest : public RadioKeyboardTest,
                         public testing::WithParamInterface<TabIntoCase> {};

TEST_P(RadioTabIntoTest, FocusesTheCheckedItemAndChecksNothingNew) {
  const TabIntoCase& c = GetParam();
  group_->SetItemIndex(c.checked);
  if (c.backwards) {
    ShowWithFocusOn(after_);
    // Keys go to the form, not to a named control, so the control that holds the focus decides
    // where Tab leads.
    formsdriver::PressKey(form_.get(), Key::ShiftTab);
  } else {
    ShowWithFocusOn(before_);
    formsdriver::PressKey(form_.get(), Key::Tab);
  }
  EXPECT_EQ(FocusedItem(), c.focused);
  EXPECT_EQ(group_->ItemIndex(), c.checked);
}

// Checked items 2 and 3 are not the first, so landing on them cannot be mistaken for the default.
// With none checked, Shift+Tab also lands on item 0, not on item 3, the nearest one when coming
// from behind.
INSTANTIATE_TEST_SUITE_P(
    RadioGroup, RadioTabIntoTest,
    testing::Values(TabIntoCase{"ForwardsToTheCheckedItem", 2, false, 2},
                    TabIntoCase{"ForwardsToTheFirstWhenNoneIsChecked", kNone, false, 0},
                    TabIntoCase{"BackwardsToTheCheckedItem", 3, true, 3},
                    TabIntoCase{"BackwardsToTheFirstWhenNoneIsChecked", kNone, true, 0}),
    [](const testing::TestParamInfo<TabIntoCase>& info) { return info.param.name; });

// Items 2 and 3 still follow the checked item 1. The second Tab must skip them and reach the
// button, which shows that the group is a single stop.
TEST_F(RadioKeyboardTest, TabLeavesTheGroupFromItsCheckedItem) {
  group_->SetItemIndex(1);
  ShowWithFocusOn(before_);
  formsdriver::PressKey(form_.get(), Key::Tab);
  ASSERT_EQ(FocusedItem(), 1);
  formsdriver::PressKey(form_.get(), Key::Tab);
  EXPECT_TRUE(after_->Focused());
}

TEST_F(RadioKeyboardTest, TheTabStopFollowsTheCheckedItem) {
  group_->SetItemIndex(0);
  ShowWithFocusOn(before_);
  // The checked item changes from 0 to 3 while the window is up and the focus is outside the
  // group. The tab stop has to move with it, not stay where it was when the form was shown.
  group_->SetItemIndex(3);
  formsdriver::PressKey(form_.get(), Key::Tab);
  EXPECT_EQ(FocusedItem(), 3);
}

// The keyboard across a form: a disabled button is passed over, the group is entered at its
// checked button and left again, and Tab goes round.
TEST(RadioKeyboardRoundTest, TabPassesOverADisabledButtonAndEntersTheGroupAtItsCheckedItem) {
  auto form = formstest::MakeForm();
  auto* button = new forms::TButton(form.get());
  button->SetBounds(10, 10, 80, 30);
  button->SetTabOrder(0);
  auto* disabled = new forms::TButton(form.get());
  disabled->SetBounds(100, 10, 80, 30);
  disabled->SetTabOrder(1);
  // It sits between the first button and the group in tab order, so one Tab from the button has to
  // pass it.
  disabled->SetEnabled(false);
  auto* group = new forms::TRadioGroup(form.get());
  group->SetBounds(10, 50, 200, 100);
  group->SetItems({"Com1", "Com2", "Com3"});
  group->SetItemIndex(1);
  group->SetTabOrder(2);
  auto* edit = new forms::TEdit(form.get());
  edit->SetBounds(10, 160, 80, 24);
  edit->SetTabOrder(3);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  formsdriver::PumpFor(std::chrono::milliseconds{20});
  // No SetFocus was called: showing the form is what puts the focus on the lowest tab order. The
  // key presses below count from here.
  ASSERT_TRUE(button->Focused()) << "the first tab stop has the focus at the start";
  formsdriver::PressKey(form.get(), Key::Tab);
  EXPECT_EQ(formsdriver::FocusedItem(group), 1);
  // The group counts as focused while one of its item buttons holds the focus.
  EXPECT_TRUE(group->Focused());
  formsdriver::PressKey(form.get(), Key::Tab);
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(formsdriver::HoldsTheFocus(edit));
  // The edit has the highest tab order, so the next Tab wraps to the button with order 0.
  formsdriver::PressKey(form.get(), Key::Tab);
  EXPECT_TRUE(button->Focused()) << "Tab goes round";
  EXPECT_EQ(group->ItemIndex(), 1) << "passing through the group checked another item";
}

}  // namespace
