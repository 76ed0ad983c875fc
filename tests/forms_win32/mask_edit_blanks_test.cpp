// The weight box on the Win32 backend: blanks in an assigned text keep their positions (the Qt
// backend moves the digits after them forward).
#include <gtest/gtest.h>

#include "forms.h"
#include "test_form.h"

namespace {

TEST(Win32MaskEditTest, AssignedBlanksKeepTheirPositions) {
  auto form = formstest::MakeForm();
  auto* edit = new forms::TMaskEdit(form.get());
  edit->SetEditMask("000,000");
  edit->SetMaxLength(7);
  edit->SetText(" 23,4 6");
  EXPECT_EQ(edit->Text(), " 23,4 6");
}

}  // namespace
