// The weight box on the Qt backend: the focus arrives without its text selected.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <chrono>

#include "qt_events.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

TEST(MaskEditFocusTest, TakesTheFocusWithoutSelectingItsText) {
  auto form = formstest::MakeForm();
  auto* edit = new forms::TMaskEdit(form.get());
  edit->SetBounds(10, 10, 105, 37);
  edit->SetEditMask("000,000");
  edit->SetMaxLength(7);
  edit->SetText("123,456");
  auto* before = new forms::TButton(form.get());
  before->SetBounds(150, 10, 80, 30);
  form->Show();
  testsupport::PumpFor(std::chrono::milliseconds{50});
  before->SetFocus();
  // Tab is the critical route, because a plain QLineEdit selects its whole text when it receives
  // the focus that way.
  testsupport::PressKey(before, Qt::Key_Tab);
  ASSERT_TRUE(edit->Focused());
  EXPECT_FALSE(static_cast<QLineEdit*>(edit->Widget())->hasSelectedText());
  // The focus goes away first, so that the next call really brings it back, this time from code
  // instead of the keyboard.
  before->SetFocus();
  edit->SetFocus();
  EXPECT_FALSE(static_cast<QLineEdit*>(edit->Widget())->hasSelectedText());
}

}  // namespace
