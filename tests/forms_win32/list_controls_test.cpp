// Combo boxes on the native controls: typed text and the style. The index rules are in
// tests/forms/list_index_test.cpp, shared by both backends.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "native_window.h"
#include "test_form.h"
#include "win32_events.h"

namespace {

using formstest::MakeForm;

const std::vector<std::string> kPorts{"COM1", "COM2", "COM3"};

struct TypedCase {
  const char* name;
  // -1 starts the case without a selection.
  int selectedBefore;
  const wchar_t* typed;
  const char* expectedText;
};

void PrintTo(const TypedCase& value, std::ostream* out) { *out << value.name; }

class ComboTypingTest : public testing::TestWithParam<TypedCase> {};

// Typed text leaves the list without a selection, even text that equals an entry.
TEST_P(ComboTypingTest, TypedTextSelectsNoEntry) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  box->SetBounds(10, 10, 120, 24);
  // The entries go in before the index, so that the index has an entry to select.
  box->SetItems(kPorts);
  box->SetItemIndex(GetParam().selectedBefore);
  form->Show();
  ASSERT_TRUE(win32test::PumpUntilActive(form.get()));
  // In a drop-down combo box the keyboard focus is on the edit field inside it, so GetFocus then
  // gives the window that understands EM_SETSEL, not the combo box itself.
  box->SetFocus();
  win32test::PumpFor(std::chrono::milliseconds{20});
  // Typing replaces what the field holds.
  SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
  win32test::TypeText(GetParam().typed);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Text(), GetParam().expectedText);
}

// In the second case entry 1 is selected and the typed COM3 equals entry 2, yet the index must end
// at -1, neither kept nor moved to 2. COM12 passes through COM1, which equals entry 0, on its way
// to a text that is in no entry.
INSTANTIATE_TEST_SUITE_P(Win32ComboBox, ComboTypingTest,
                         testing::Values(TypedCase{"MatchingEntry", -1, L"COM1", "COM1"},
                                         TypedCase{"MatchingAnotherEntry", 1, L"COM3", "COM3"},
                                         TypedCase{"NoEntry", 0, L"COM12", "COM12"}),
                         [](const testing::TestParamInfo<TypedCase>& info) {
                           return info.param.name;
                         });

TEST(Win32ComboBoxStyle, ThePickOnlyBoxIsADropDownList) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemIndex(2);
  // The kind of a native combo box is fixed when its window is created, so a change of style needs
  // a new window and the entries have to be carried over to it.
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  const LONG_PTR style = GetWindowLongPtrW(win32test::HandleOf(box), GWL_STYLE);
  EXPECT_EQ(style & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
  EXPECT_EQ(box->Items(), kPorts) << "the entries survive the new window";
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  // CBS_DROPDOWNLIST is 3 and contains the bit of CBS_DROPDOWN, which is 2. Masking with 3 and
  // comparing the whole value tells the two styles apart; testing the CBS_DROPDOWN bit alone would
  // not.
  EXPECT_EQ(GetWindowLongPtrW(win32test::HandleOf(box), GWL_STYLE) & CBS_DROPDOWNLIST,
            CBS_DROPDOWN);
}

}  // namespace
