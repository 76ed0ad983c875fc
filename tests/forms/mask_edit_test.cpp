// The weight box (mask "000,000"): seven characters with the comma at position 4 after any
// assignment and any typing. The mask governs what is typed: an assigned text keeps its
// characters, letters and blanks included, in their places.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "case_name.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

class MaskEditTest : public testing::Test {
 protected:
  MaskEditTest() : form_(MakeForm()), edit_(new forms::TMaskEdit(form_.get())) {
    edit_->SetBounds(10, 10, 105, 37);
    edit_->SetEditMask("000,000");
    edit_->SetMaxLength(7);
    form_->Show();
    // Some window systems activate a shown window a little later; keys go to the active one.
    EXPECT_TRUE(
        formsdriver::WaitUntil([this] { return forms::Application()->ActiveForm() == form_.get(); },
                               std::chrono::seconds{5}));
  }

  // The size is asserted before text[3] is read. A failed ASSERT leaves only this helper, so the
  // calling test still goes on to its own comparison.
  static void ExpectWeightShape(const std::string& text) {
    ASSERT_EQ(text.size(), 7u) << "'" << text << "'";
    EXPECT_EQ(text[3], ',') << "'" << text << "'";
  }

  // Must stay declared before edit_: members are initialised in declaration order, and edit_ is
  // built from form_.get().
  std::unique_ptr<formstest::TestForm> form_;
  forms::TMaskEdit* edit_;
};

struct AssignCase {
  const char* assigned;
  const char* expected;
};

void PrintTo(const AssignCase& value, std::ostream* out) { *out << '"' << value.assigned << '"'; }

class MaskEditAssignTest : public MaskEditTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(MaskEditAssignTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().assigned);
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditAssignTest,
    testing::Values(AssignCase{"000,000", "000,000"}, AssignCase{"123,456", "123,456"},
                    AssignCase{"", "   ,   "}, AssignCase{"001,500", "001,500"},
                    AssignCase{"12,5", "12 ,5  "}, AssignCase{" 23,4 6", " 23,4 6"},
                    AssignCase{"0ab,c00", "0ab,c00"}, AssignCase{"1,2,3", "1  ,2,3"},
                    AssignCase{"1234567", "123,456"}),
    [](const auto& info) { return testsupport::CaseName(info.param.assigned); });

// One step of typing: a key pressed, or characters typed.
using Step = std::variant<formsdriver::Key, const char*>;

// Steps taken in the box after it was given a text and the focus (cursor at the start).
struct TypingCase {
  const char* name;
  const char* start;
  std::vector<Step> steps;
  const char* expected;
};

void PrintTo(const TypingCase& value, std::ostream* out) { *out << value.name; }

class MaskEditTypingTest : public MaskEditTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(MaskEditTypingTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().start);
  edit_->SetFocus();
  // Gives the window system time to deliver the focus before it is asserted and keys are sent.
  formsdriver::PumpFor(std::chrono::milliseconds{20});
  ASSERT_TRUE(edit_->Focused());
  for (const Step& step : GetParam().steps) {
    // get_if yields null when the step holds characters, so the std::get in the other branch
    // always finds its alternative.
    if (const auto* key = std::get_if<formsdriver::Key>(&step)) {
      formsdriver::PressKey(edit_, *key);
    } else {
      formsdriver::TypeText(edit_, std::get<const char*>(step));
    }
  }
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

using K = formsdriver::Key;

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditTypingTest,
    testing::Values(TypingCase{"SixDigits", "000,000", {"123456"}, "123,456"},
                    TypingCase{"TwoDigitsIntoEmpty", "", {"12"}, "12 ,   "},
                    TypingCase{"OneDigitOverwrites", "000,000", {"9"}, "900,000"},
                    TypingCase{"BackspaceAtTheEnd", "123,456", {K::End, K::Backspace}, "123,45 "},
                    TypingCase{
                        "DeleteClearsThePositionUnderTheCursor", "123,456", {K::Delete}, " 23,456"},
                    TypingCase{"BackspaceOverTheComma",
                               "123,456",
                               {K::End, K::Backspace, K::Backspace, K::Backspace, K::Backspace},
                               "12 ,   "},
                    TypingCase{"TheCommaJumpsToTheGrams", "000,000", {"7,5"}, "700,500"},
                    TypingCase{"LettersAreRefused", "000,000", {"ab"}, "000,000"},
                    TypingCase{"DigitsOverwriteAssignedLetters", "0ab,c00", {"12"}, "12b,c00"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

}  // namespace
