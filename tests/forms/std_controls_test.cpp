// Push buttons, labels and edit boxes on the native controls: what raises OnClick, the
// control's own Enabled and Visible flags, the focus, window texts, read-only boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formsdriver::Key;
using formstest::MakeForm;

// A shown form with one button that counts its clicks.
class ButtonTest : public testing::Test {
 protected:
  // The form must exist before the button that is made on it, which holds because form_ is
  // declared before button_ and members are initialised in that order.
  ButtonTest() : form_(MakeForm()), button_(new forms::TButton(form_.get())) {
    button_->SetBounds(10, 10, 92, 31);
    button_->SetCaption("Старт");
    button_->OnClick = [this](forms::TObject* sender) {
      ++clicks_;
      sender_ = sender;
    };
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and does not
    // compile in a constructor. The test body therefore still runs after a failure here.
    EXPECT_TRUE(formstest::ShowActive(form_.get()));
    formsdriver::PumpFor(std::chrono::milliseconds{50});
    button_->SetFocus();
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* button_;
  int clicks_ = 0;
  // Stays null until OnClick runs, so a test can tell a missing click from one with the wrong
  // sender.
  forms::TObject* sender_ = nullptr;
};

struct ActivationCase {
  const char* name;
  std::function<void(forms::TButton*)> press;
  // Compared exactly: a key that raised OnClick on both press and release would count 2 and fail.
  int expectedClicks;
};

// ButtonTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ButtonPressTest : public ButtonTest, public testing::WithParamInterface<ActivationCase> {};

TEST_P(ButtonPressTest, RaisesOnClickWithTheButtonAsSender) {
  GetParam().press(button_);
  EXPECT_EQ(clicks_, GetParam().expectedClicks);
  EXPECT_EQ(sender_, GetParam().expectedClicks > 0 ? button_ : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Button, ButtonPressTest,
    testing::Values(
        ActivationCase{"Mouse", [](forms::TButton* b) { formsdriver::Click(b); }, 1},
        ActivationCase{"Space", [](forms::TButton* b) { formsdriver::PressKey(b, Key::Space); }, 1},
        ActivationCase{"Enter", [](forms::TButton* b) { formsdriver::PressKey(b, Key::Enter); }, 1},
        ActivationCase{"KeypadEnter",
                       [](forms::TButton* b) { formsdriver::PressKey(b, Key::KeypadEnter); }, 1},
        ActivationCase{"Escape", [](forms::TButton* b) { formsdriver::PressKey(b, Key::Escape); },
                       0},
        ActivationCase{"ClickCall", [](forms::TButton* b) { b->Click(); }, 1}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

// Tries both ways in, the mouse and the Click() call, since each could bypass the flag by itself.
TEST_F(ButtonTest, ADisabledButtonTakesNoClick) {
  button_->SetEnabled(false);
  formsdriver::Click(button_);
  button_->Click();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(button_->Caption(), "Старт");
}

TEST_F(ButtonTest, EscapeLeavesTheFormOpen) {
  formsdriver::PressKey(button_, Key::Escape);
  EXPECT_TRUE(form_->Visible());
}

// With the form disabled the button's own flag stays true while its effective state is false. In
// the second half the roles swap: enabling the form again must not enable a button that was
// disabled itself.
TEST_F(ButtonTest, EnabledIsTheControlsOwnFlag) {
  form_->SetEnabled(false);
  EXPECT_TRUE(button_->Enabled());
  EXPECT_FALSE(formsdriver::EnabledWithItsWindows(button_));
  button_->SetEnabled(false);
  form_->SetEnabled(true);
  EXPECT_FALSE(button_->Enabled());
  EXPECT_FALSE(formsdriver::EnabledWithItsWindows(button_));
}

TEST_F(ButtonTest, VisibleIsTheControlsOwnFlag) {
  form_->Hide();
  EXPECT_TRUE(button_->Visible());
  // Changed while the form is hidden, so the flag must be remembered and applied when the form is
  // shown again.
  button_->SetVisible(false);
  form_->Show();
  EXPECT_FALSE(button_->Visible());
  EXPECT_FALSE(formsdriver::ShownVisible(button_));
}

TEST_F(ButtonTest, TheHintIsTheTooltip) {
  button_->SetHint("Открыть порт");
  EXPECT_EQ(formsdriver::ShownHint(button_), "Открыть порт");
  EXPECT_EQ(button_->Hint(), "Открыть порт");
  button_->SetHint("");
  EXPECT_EQ(formsdriver::ShownHint(button_), "");
}

TEST_F(ButtonTest, FocusedFollowsTheFocus) {
  auto* other = new forms::TButton(form_.get());
  other->SetBounds(110, 10, 92, 31);
  ASSERT_TRUE(button_->Focused());
  other->SetFocus();
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(button_->Focused());
}

TEST(LabelTest, WithAutoSizeItFitsItsTextAndKeepsItsPlace) {
  auto form = MakeForm();
  form->Show();  // labels are fitted to their texts once their form is on the screen
  auto* label = new forms::TLabel(form.get());
  // 5 pixels is too narrow for the caption below, so the label has to grow for the width checks to
  // pass.
  label->SetBounds(8, 24, 5, 25);
  // Taken from the window before the caption is set, so the later checks compare what is shown and
  // not the numbers passed to SetBounds.
  const formsdriver::ShownRect placed = formsdriver::ShownBounds(label);
  label->SetCaption("От кассы нет запроса на вес!");
  EXPECT_GE(formsdriver::ShownWidth(label), formsdriver::DrawnTextWidth(label));
  EXPECT_GT(formsdriver::ShownWidth(label), placed.right - placed.left);
  EXPECT_EQ(formsdriver::ShownBounds(label).left, placed.left);
  EXPECT_EQ(formsdriver::ShownBounds(label).top, placed.top);
  const int longWidth = formsdriver::ShownWidth(label);
  // Fitting must work in both directions: an empty text shrinks the label again.
  label->SetCaption("");
  EXPECT_LT(formsdriver::ShownWidth(label), longWidth);
  EXPECT_EQ(label->Caption(), "");
}

TEST(LabelTest, WithoutAutoSizeItKeepsItsBounds) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetAutoSize(false);
  label->SetBounds(88, 32, 126, 37);
  const formsdriver::ShownRect before = formsdriver::ShownBounds(label);
  // The two trailing blanks must survive in Caption(), and the text must not move or resize the
  // label.
  label->SetCaption("000000  ");
  EXPECT_EQ(formsdriver::ShownBounds(label), before);
  EXPECT_EQ(label->Caption(), "000000  ");
}

TEST(LabelTest, TextEndsAtANulByteAsWindowTextsDo) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  // The length 5 carries the bytes 1, 2, NUL, 3, 4 into the string; without it the constructor
  // would stop at the NUL and the test would prove nothing. The literal is split because "\034"
  // would be read as one octal escape.
  label->SetCaption(
      std::string("12\0"
                  "34",
                  5));
  EXPECT_EQ(label->Caption(), "12");
}

TEST(EditTest, ReadOnlyTextCannotBeTypedOver) {
  auto form = MakeForm();
  auto* edit = new forms::TEdit(form.get());
  edit->SetBounds(187, 187, 80, 24);
  edit->SetReadOnly(true);
  // Read-only stops typing, not the program: this assignment still has to take effect.
  edit->SetText("0");
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  edit->SetFocus();
  formsdriver::TypeText(edit, "12");
  EXPECT_EQ(edit->Text(), "0");
  EXPECT_TRUE(edit->ReadOnly());
  edit->SetReadOnly(false);
  formsdriver::TypeText(edit, "12");
  // The typed 12 lands in front of the 0, so the caret stands at the start and the old text is not
  // selected; a selected text would have been replaced, giving 12.
  EXPECT_EQ(edit->Text(), "120");
}

}  // namespace
