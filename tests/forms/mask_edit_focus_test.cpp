// The weight box takes the focus without its text selected, from the keyboard and from
// SetFocus alike: typing overwrites it place by place instead of replacing it all.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

TEST(MaskEditFocusTest, TakesTheFocusWithoutSelectingItsText) {
  auto form = formstest::MakeForm();
  auto* edit = new forms::TMaskEdit(form.get());
  edit->SetBounds(10, 10, 105, 37);
  edit->SetEditMask("000,000");
  edit->SetMaxLength(7);
  edit->SetText("123,456");
  edit->SetTabOrder(1);
  auto* before = new forms::TButton(form.get());
  before->SetBounds(150, 10, 80, 30);
  before->SetTabOrder(0);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  formsdriver::PumpFor(std::chrono::milliseconds{50});
  before->SetFocus();
  formsdriver::PressKey(before, formsdriver::Key::Tab);
  ASSERT_TRUE(edit->Focused());
  EXPECT_FALSE(formsdriver::TextSelected(edit));
  before->SetFocus();
  edit->SetFocus();
  EXPECT_FALSE(formsdriver::TextSelected(edit));
}

}  // namespace
