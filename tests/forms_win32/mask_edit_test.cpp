// The weight box (mask "000,000") on a native edit box: seven characters with the comma at
// position 4 after any assignment and any typing, as on the Qt backend.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "test_form.h"
#include "win32_events.h"

namespace {

using formstest::MakeForm;

// Shared by the assignment and the typing tests, so both start from the same mask, length and
// active window.
class MaskEditTest : public testing::Test {
 protected:
  MaskEditTest() : form_(MakeForm()), edit_(new forms::TMaskEdit(form_.get())) {
    edit_->SetBounds(10, 10, 105, 37);
    edit_->SetEditMask("000,000");
    edit_->SetMaxLength(7);
    form_->Show();
    EXPECT_TRUE(win32test::PumpUntilActive(form_.get()));
  }

  // The size is asserted first because text[3], the fourth character, may be read only in a text
  // that is long enough. A failed ASSERT leaves just this helper, and the calling test goes on to
  // its own comparison.
  static void ExpectWeightShape(const std::string& text) {
    ASSERT_EQ(text.size(), 7u) << "'" << text << "'";
    EXPECT_EQ(text[3], ',') << "'" << text << "'";
  }

  // Declared before edit_ because members are initialised in this order and edit_ is built from
  // form_.get().
  std::unique_ptr<formstest::TestForm> form_;
  forms::TMaskEdit* edit_;
};

struct AssignCase {
  const char* assigned;
  const char* expected;
};

// The quotes make the empty text and leading blanks visible in a failure message.
void PrintTo(const AssignCase& value, std::ostream* out) { *out << '"' << value.assigned << '"'; }

class MaskEditAssignTest : public MaskEditTest, public testing::WithParamInterface<AssignCase> {};

TEST_P(MaskEditAssignTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().assigned);
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

// Digits are placed on their own side of the comma from the left and the rest is filled with
// blanks: "12,5" becomes "12 ,5  ". No name generator is given, so the cases are numbered; texts
// with commas and blanks are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Win32MaskEdit, MaskEditAssignTest,
    testing::Values(AssignCase{"000,000", "000,000"}, AssignCase{"123,456", "123,456"},
                    AssignCase{"", "   ,   "}, AssignCase{"001,500", "001,500"},
                    AssignCase{" 23,4 6", " 23,4 6"}, AssignCase{"12,5", "12 ,5  "}));

// A key is a virtual key sent as a key press, or a character typed.
struct Key {
  // Just one of the two fields is set in a key; a virtualKey of 0 makes the typing test send the
  // character instead.
  WPARAM virtualKey = 0;
  wchar_t character = 0;
};
constexpr Key Press(WPARAM virtualKey) { return Key{virtualKey, 0}; }
constexpr Key Type(wchar_t character) { return Key{0, character}; }
// A native edit box acts on Backspace as a character message, whereas Delete and End work as key
// presses, so this one goes through Type.
constexpr Key kBackspace = Type(L'\b');

struct TypingCase {
  const char* name;
  const char* start;
  std::vector<Key> keys;
  const char* expected;
};

void PrintTo(const TypingCase& value, std::ostream* out) { *out << value.name; }

class MaskEditTypingTest : public MaskEditTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(MaskEditTypingTest, KeepsSevenCharactersWithTheComma) {
  edit_->SetText(GetParam().start);
  edit_->SetFocus();
  win32test::PumpFor(std::chrono::milliseconds{20});
  // Checked before the first key, so that a missing focus fails here and not later as a wrong
  // text.
  ASSERT_EQ(GetFocus(), win32test::HandleOf(edit_));
  for (const Key& key : GetParam().keys) {
    if (key.virtualKey != 0) {
      win32test::PressKey(key.virtualKey);
    } else {
      win32test::TypeText(std::wstring(1, key.character));
    }
  }
  ExpectWeightShape(edit_->Text());
  EXPECT_EQ(edit_->Text(), GetParam().expected);
}

// Without a cursor key, typing starts at the first position and overwrites. Deleting leaves a
// blank and shifts nothing. In BackspaceOverTheComma three backspaces blank 6, 5 and 4, and the
// fourth steps over the comma and blanks 3, which gives "12 ,   ". In TheCommaJumpsToTheGrams the
// 7 replaces the first zero, the comma moves the cursor behind the fixed comma, and the 5 replaces
// the zero there.
INSTANTIATE_TEST_SUITE_P(
    Win32MaskEdit, MaskEditTypingTest,
    testing::Values(
        TypingCase{"SixDigits",
                   "000,000",
                   {Type('1'), Type('2'), Type('3'), Type('4'), Type('5'), Type('6')},
                   "123,456"},
        TypingCase{"TwoDigitsIntoEmpty", "", {Type('1'), Type('2')}, "12 ,   "},
        TypingCase{"OneDigitOverwrites", "000,000", {Type('9')}, "900,000"},
        TypingCase{"BackspaceAtTheEnd", "123,456", {Press(VK_END), kBackspace}, "123,45 "},
        TypingCase{
            "DeleteClearsThePositionUnderTheCursor", "123,456", {Press(VK_DELETE)}, " 23,456"},
        TypingCase{"BackspaceOverTheComma",
                   "123,456",
                   {Press(VK_END), kBackspace, kBackspace, kBackspace, kBackspace},
                   "12 ,   "},
        TypingCase{
            "TheCommaJumpsToTheGrams", "000,000", {Type('7'), Type(','), Type('5')}, "700,500"},
        TypingCase{"LettersAreRefused", "000,000", {Type('a'), Type('b')}, "000,000"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

}  // namespace
