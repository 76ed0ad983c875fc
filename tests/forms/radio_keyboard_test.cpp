// A radio group from the keyboard: one tab stop that lands on the checked item, arrow keys
// that check the item they move to.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <ostream>

#include "qt_events.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

// Serves both as the item index of a group with nothing checked and as FocusedItem's answer when
// the focus is outside the group.
constexpr int kNone = -1;
constexpr int kItems = 4;

// A button, a radio group of four items in two columns, a button, in this tab order.
class RadioKeyboardTest : public testing::Test {
 protected:
  // The buttons on both sides give Tab and Shift+Tab a place to enter the group from and to leave
  // it to. The fixture keeps plain pointers to the controls and does not delete them itself; form_
  // is the form they were created on.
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

  // The form is shown and its pending events run before the focus is set, because showing a form
  // gives the focus to its first tab stop and could override an earlier choice.
  void ShowWithFocusOn(forms::TControl* control) {
    form_->Show();
    testsupport::PumpFor(std::chrono::milliseconds{20});
    control->SetFocus();
  }

  // The item whose button has the focus, or kNone.
  int FocusedItem() const {
    // Compares widget identity, so the focus on before_ or after_ matches no item and ends in
    // kNone.
    const QWidget* focus = testsupport::FocusWidgetOf(form_->Widget());
    for (int i = 0; i < kItems; ++i) {
      if (group_->ItemWidget(i) == focus) return i;
    }
    return kNone;
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* before_ = nullptr;
  forms::TRadioGroup* group_ = nullptr;
  forms::TButton* after_ = nullptr;
};

struct TabIntoCase {
  const char* name;
  int checked;
  bool backwards;  // Shift+Tab from the button after the group
  int focused;
};

void PrintTo(const TabIntoCase& c, std::ostream* out) { *out << c.name; }

class RadioTabIntoTest : public RadioKeyboardTest,
                         public testing::WithParamInterface<TabIntoCase> {};

// Checks two things that can go wrong separately: where the focus lands and whether landing there
// checks an item. With nothing checked, Tab focuses item 0 while ItemIndex must stay at kNone.
TEST_P(RadioTabIntoTest, FocusesTheCheckedItemAndChecksNothingNew) {
  const TabIntoCase& c = GetParam();
  group_->SetItemIndex(c.checked);
  if (c.backwards) {
    ShowWithFocusOn(after_);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    testsupport::PressKey(form_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  } else {
    ShowWithFocusOn(before_);
    testsupport::PressKey(form_.get(), Qt::Key_Tab);
  }
  EXPECT_EQ(FocusedItem(), c.focused);
  EXPECT_EQ(group_->ItemIndex(), c.checked);
}

INSTANTIATE_TEST_SUITE_P(
    RadioGroup, RadioTabIntoTest,
    testing::Values(TabIntoCase{"ForwardsToTheCheckedItem", 2, false, 2},
                    TabIntoCase{"ForwardsToTheFirstWhenNoneIsChecked", kNone, false, 0},
                    TabIntoCase{"BackwardsToTheCheckedItem", 3, true, 3},
                    TabIntoCase{"BackwardsToTheFirstWhenNoneIsChecked", kNone, true, 0}),
    [](const testing::TestParamInfo<TabIntoCase>& info) { return info.param.name; });

TEST_F(RadioKeyboardTest, TabLeavesTheGroupFromItsCheckedItem) {
  group_->SetItemIndex(1);
  ShowWithFocusOn(before_);
  testsupport::PressKey(form_.get(), Qt::Key_Tab);
  // The second Tab proves something only from inside the group. Items 2 and 3 still follow item 1,
  // and one Tab has to pass them both.
  ASSERT_EQ(FocusedItem(), 1);
  testsupport::PressKey(form_.get(), Qt::Key_Tab);
  EXPECT_TRUE(after_->Focused());
}

TEST_F(RadioKeyboardTest, TheTabStopFollowsTheCheckedItem) {
  group_->SetItemIndex(0);
  ShowWithFocusOn(before_);
  // The check moves from item 0 to item 3 while the window is up and the focus is on before_, so a
  // tab stop worked out only at showing would still lead to item 0.
  group_->SetItemIndex(3);
  testsupport::PressKey(form_.get(), Qt::Key_Tab);
  EXPECT_EQ(FocusedItem(), 3);
}

struct ArrowCase {
  const char* name;
  int start;
  Qt::Key key;
  int expected;
};

void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class RadioArrowTest : public RadioKeyboardTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(RadioArrowTest, ChecksTheItemItMovesTo) {
  const ArrowCase& c = GetParam();
  group_->SetItemIndex(c.start);
  ShowWithFocusOn(group_);
  // The focus was given to the group itself, which must pass it on to its checked item before an
  // arrow key has a defined start.
  ASSERT_EQ(FocusedItem(), c.start);
  testsupport::PressKey(form_.get(), c.key);
  EXPECT_EQ(FocusedItem(), c.expected);
  EXPECT_EQ(group_->ItemIndex(), c.expected);
}

// Down and Right step forwards, Up and Left backwards, in item order and regardless of columns.
// The ends join: 3 goes on to 0, and 0 back to 3.
INSTANTIATE_TEST_SUITE_P(
    RadioGroup, RadioArrowTest,
    testing::Values(ArrowCase{"DownToTheNext", 0, Qt::Key_Down, 1},
                    ArrowCase{"RightToTheNextAcrossAColumn", 1, Qt::Key_Right, 2},
                    ArrowCase{"UpToThePrevious", 2, Qt::Key_Up, 1},
                    ArrowCase{"LeftToThePrevious", 3, Qt::Key_Left, 2},
                    ArrowCase{"DownFromTheLastWrapsToTheFirst", 3, Qt::Key_Down, 0},
                    ArrowCase{"UpFromTheFirstWrapsToTheLast", 0, Qt::Key_Up, 3}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

}  // namespace
