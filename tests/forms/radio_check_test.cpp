// The radio group's checked item is the one its buttons show: the focus arriving at an
// unchecked button checks nothing, and a press of the focused button checks it.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "forms.h"
#include "forms_driver.h"
#include "list_rules.h"
#include "test_form.h"

namespace {

using forms::detail::kNoItem;
using formsdriver::Key;

// Must match the number of items the fixture gives the group, as ShownChecked asks about each
// index below it.
constexpr int kItems = 3;
constexpr std::chrono::milliseconds kSettle{20};

// A button, then a group of three items with none checked, in this tab order.
class RadioCheckTest : public testing::Test {
 protected:
  RadioCheckTest() : form_(formstest::MakeForm()) {
    before_ = new forms::TButton(form_.get());
    before_->SetBounds(8, 8, 75, 25);
    before_->SetTabOrder(0);
    group_ = new forms::TRadioGroup(form_.get());
    group_->SetBounds(8, 40, 200, 90);
    group_->SetItems({"Com1", "Com2", "Com3"});
    group_->SetTabOrder(1);
    form_->Show();
    EXPECT_TRUE(
        formsdriver::WaitUntil([&] { return forms::Application()->ActiveForm() == form_.get(); },
                               std::chrono::seconds{5}));
    // Lets the loop handle what activation left behind before a test moves the focus.
    formsdriver::PumpFor(kSettle);
  }

  // Asks the buttons themselves, not ItemIndex, so that a test can see the two disagree. With no
  // button checked the result is kNoItem; if several were, it would be the highest index.
  int ShownChecked() const {
    int checked = kNoItem;
    for (int i = 0; i < kItems; ++i) {
      if (formsdriver::ItemShownChecked(group_, i)) checked = i;
    }
    return checked;
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* before_ = nullptr;
  forms::TRadioGroup* group_ = nullptr;
};

// Arriving by Tab and arriving by SetFocus, in the next test, are separate ways in, and neither
// may check the item it lands on.
TEST_F(RadioCheckTest, TabIntoTheGroupFocusesTheFirstItemAndChecksNothing) {
  before_->SetFocus();
  formsdriver::PumpFor(kSettle);
  formsdriver::PressKey(before_, Key::Tab);
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(formsdriver::FocusedItem(group_), 0);
  EXPECT_EQ(group_->ItemIndex(), kNoItem);
  EXPECT_EQ(ShownChecked(), kNoItem);
}

TEST_F(RadioCheckTest, FocusGivenToTheGroupChecksNothing) {
  group_->SetFocus();
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(formsdriver::FocusedItem(group_), 0);
  EXPECT_EQ(group_->ItemIndex(), kNoItem);
  EXPECT_EQ(ShownChecked(), kNoItem);
}

TEST_F(RadioCheckTest, SpaceChecksTheFocusedItemAndTheTabStopFollows) {
  group_->SetFocus();
  formsdriver::PumpFor(kSettle);
  // Down takes the focus from item 0 to item 1 and checks it. Clearing the index then leaves the
  // focus on an unchecked button, which is the state Space needs to prove anything.
  formsdriver::PressKey(group_, Key::Down);
  group_->SetItemIndex(kNoItem);
  formsdriver::PressKey(group_, Key::Space);
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(group_->ItemIndex(), 1);
  EXPECT_EQ(ShownChecked(), 1);
  // The focus leaves the group and comes back. Item 1 tells the checked item apart from the first
  // one, where Tab would land with nothing checked.
  before_->SetFocus();
  formsdriver::PumpFor(kSettle);
  formsdriver::PressKey(before_, Key::Tab);
  EXPECT_EQ(formsdriver::FocusedItem(group_), 1) << "Tab lands on the checked item";
}

}  // namespace
