#include <gtest/gtest.h>

#include <QLineEdit>
#include <chrono>
#include <string>

#include "case_name.h"
#include "qt_events.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// The weight box: mask "000,000", seven characters, the comma always at position 4.
class MaskEditTest : public testing::Test {
 protected:
  MaskEditTest() : form_(MakeForm()), edit_(new forms::TMaskEdit(form_.get())) {
    edit_->SetBounds(10, 10, 105, 37);
    edit_->SetEditMask("000,000");
    edit_->SetMaxLength(7);
    form_->Show();
    testsupport::PumpFor(std::chrono::milliseconds{50});
  }

  static void ExpectWeightShape(const std::string& text) {
    ASSERT_EQ(text.size(), 7u) << "'" << text << "'";
    EXPECT_EQ(text[3], ',') << "'" << text << "'";
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TMaskEdit* edit_;
};

struct AssignCase {
  const char* assigned;
  const char* expected;
};

class MaskEditAssignTest : public MaskEditTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(MaskEditAssignTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().assigned);
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditAssignTest,
    testing::Values(AssignCase{"000,000", "000,000"}, AssignCase{"123,456", "123,456"},
                    AssignCase{"", "   ,   "}, AssignCase{"001,500", "001,500"}),
    [](const auto& info) { return testsupport::CaseName(info.param.assigned); });

// Keys typed into the box after it was given a text and the focus (cursor at the start).
struct TypingCase {
  const char* name;
  const char* start;
  std::vector<Qt::Key> keys;
  const char* expected;
};

class MaskEditTypingTest : public MaskEditTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(MaskEditTypingTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().start);
  edit_->SetFocus();
  for (const Qt::Key key : GetParam().keys) testsupport::PressKey(edit_, key);
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

using K = Qt::Key;

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditTypingTest,
    testing::Values(
        TypingCase{"SixDigits",
                   "000,000",
                   {K::Key_1, K::Key_2, K::Key_3, K::Key_4, K::Key_5, K::Key_6},
                   "123,456"},
        TypingCase{"TwoDigitsIntoEmpty", "", {K::Key_1, K::Key_2}, "12 ,   "},
        TypingCase{"OneDigitOverwrites", "000,000", {K::Key_9}, "900,000"},
        TypingCase{"BackspaceAtTheEnd", "123,456", {K::Key_End, K::Key_Backspace}, "123,45 "},
        TypingCase{"DeleteClearsThePositionUnderTheCursor", "123,456", {K::Key_Delete}, " 23,456"},
        TypingCase{
            "BackspaceOverTheComma",
            "123,456",
            {K::Key_End, K::Key_Backspace, K::Key_Backspace, K::Key_Backspace, K::Key_Backspace},
            "12 ,   "},
        TypingCase{"LettersAreRefused", "000,000", {K::Key_A, K::Key_B}, "000,000"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

TEST_F(MaskEditTest, TakesTheFocusWithoutSelectingItsText) {
  edit_->SetText("123,456");
  auto* before = new forms::TButton(form_.get());
  before->SetBounds(150, 10, 80, 30);
  before->SetFocus();
  testsupport::PressKey(before, Qt::Key_Tab);
  ASSERT_TRUE(edit_->Focused());
  EXPECT_FALSE(static_cast<QLineEdit*>(edit_->Widget())->hasSelectedText());
  before->SetFocus();
  edit_->SetFocus();
  EXPECT_FALSE(static_cast<QLineEdit*>(edit_->Widget())->hasSelectedText());
}

}  // namespace
