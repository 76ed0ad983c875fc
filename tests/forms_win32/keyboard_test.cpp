// The keyboard on a form: Tab walks the tab order, a radio group takes the focus on its
// checked button and the arrow keys check the button they reach, Enter and Space click a
// focused push button.
#include <gtest/gtest.h>

#include <chrono>

#include "native_window.h"
#include "test_form.h"
#include "win32_events.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

class KeyboardTest : public testing::Test {
 protected:
  // The disabled button has tab order 1, between the push button and the group, so each walk
  // forward has to pass over it. The group starts on item 1, which tells its checked button apart
  // from its first. The form must be active before a test looks at the focus. EXPECT is used
  // because ASSERT returns from the function, which a constructor does not allow.
  KeyboardTest() : form_(MakeForm()) {
    forms::Application()->SetMainForm(form_.get());
    button_ = new forms::TButton(form_.get());
    button_->SetBounds(10, 10, 80, 30);
    button_->SetTabOrder(0);
    button_->OnClick = [this](forms::TObject*) { ++clicks_; };
    disabled_ = new forms::TButton(form_.get());
    disabled_->SetBounds(100, 10, 80, 30);
    disabled_->SetTabOrder(1);
    disabled_->SetEnabled(false);
    group_ = new forms::TRadioGroup(form_.get());
    group_->SetBounds(10, 50, 200, 100);
    group_->SetItems({"Com1", "Com2", "Com3"});
    group_->SetItemIndex(1);
    group_->SetTabOrder(2);
    edit_ = new forms::TEdit(form_.get());
    edit_->SetBounds(10, 160, 80, 24);
    edit_->SetTabOrder(3);
    form_->Show();
    EXPECT_TRUE(win32test::PumpUntilActive(form_.get()));
    win32test::PumpFor(milliseconds{20});
  }
  // This body runs before form_ is destroyed, so the application lets go of the main form while it
  // still exists.
  ~KeyboardTest() override { forms::Application()->SetMainForm(nullptr); }

  std::unique_ptr<formstest::TestForm> form_;
  // The controls are created with the form as their owner, and the fixture never deletes them
  // itself.
  forms::TButton* button_;
  forms::TButton* disabled_;
  forms::TRadioGroup* group_;
  forms::TEdit* edit_;
  int clicks_ = 0;
};

TEST_F(KeyboardTest, TheFirstTabStopHasTheFocusAtTheStart) {
  EXPECT_TRUE(button_->Focused());
  EXPECT_EQ(GetFocus(), win32test::HandleOf(button_));
}

TEST_F(KeyboardTest, TabSkipsTheDisabledButtonAndEntersTheGroupAtItsCheckedButton) {
  button_->SetFocus();
  win32test::PressKey(VK_TAB);
  // The native focus is on the radio button's own window, while Focused() answers for the group as
  // a whole, so both are checked.
  EXPECT_EQ(GetFocus(), group_->ItemWidget(1)->Handle());
  EXPECT_TRUE(group_->Focused());
  win32test::PressKey(VK_TAB);
  EXPECT_TRUE(edit_->Focused());
  win32test::PressKey(VK_TAB);
  EXPECT_TRUE(button_->Focused()) << "Tab goes round";
}

TEST_F(KeyboardTest, ArrowKeysCheckTheButtonTheyReach) {
  group_->SetFocus();
  win32test::PumpFor(milliseconds{10});
  // From item 1, Down reaches 2, a second Down wraps to 0, and Up wraps back to 2.
  win32test::PressKey(VK_DOWN);
  EXPECT_EQ(group_->ItemIndex(), 2);
  EXPECT_EQ(GetFocus(), group_->ItemWidget(2)->Handle());
  win32test::PressKey(VK_DOWN);
  EXPECT_EQ(group_->ItemIndex(), 0) << "the arrows go round the group";
  win32test::PressKey(VK_UP);
  EXPECT_EQ(group_->ItemIndex(), 2);
}

TEST_F(KeyboardTest, DisablingTheFocusedControlHandsTheFocusOnToTheNextTabStop) {
  button_->SetFocus();
  ASSERT_TRUE(button_->Focused());
  button_->SetEnabled(false);
  EXPECT_TRUE(group_->Focused()) << "the disabled button in between is passed over";
  EXPECT_EQ(GetFocus(), group_->ItemWidget(1)->Handle());
}

TEST_F(KeyboardTest, EnterAndSpaceClickTheFocusedButton) {
  button_->SetFocus();
  // The count runs on through the test: Enter brings it to 1 and Space to 2.
  win32test::PressKey(VK_RETURN);
  EXPECT_EQ(clicks_, 1);
  win32test::PressKey(VK_SPACE);
  EXPECT_EQ(clicks_, 2);
}

}  // namespace
