// Radio groups and combo boxes on the native controls: the index rules and typed text.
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

struct ClampCase {
  int assigned;
  int expected;
};

void PrintTo(const ClampCase& value, std::ostream* out) { *out << value.assigned; }

class RadioGroupClampTest : public testing::TestWithParam<ClampCase> {};

// The index is clamped, and the native buttons show it: exactly that one is checked.
TEST_P(RadioGroupClampTest, ClampsAndChecksTheNativeButton) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetBounds(10, 10, 200, 120);
  group->SetItems(kPorts);
  group->SetItemIndex(1);
  group->SetItemIndex(GetParam().assigned);
  EXPECT_EQ(group->ItemIndex(), GetParam().expected);
  for (int i = 0; i < static_cast<int>(kPorts.size()); ++i) {
    const LRESULT state = SendMessageW(group->ItemWidget(i)->Handle(), BM_GETCHECK, 0, 0);
    EXPECT_EQ(state == BST_CHECKED, i == GetParam().expected) << "button " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Win32RadioGroup, RadioGroupClampTest,
                         testing::Values(ClampCase{-5, -1}, ClampCase{-1, -1}, ClampCase{0, 0},
                                         ClampCase{2, 2}, ClampCase{3, 2}, ClampCase{100, 2}));

class ComboIndexTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ComboIndexTest, AnIndexOutsideTheListClearsTheSelection) {
  for (const auto style :
       {forms::TComboBoxStyle::csDropDownList, forms::TComboBoxStyle::csDropDown}) {
    auto form = MakeForm();
    auto* box = new forms::TComboBox(form.get());
    box->SetStyle(style);
    box->SetBounds(10, 10, 120, 24);
    box->SetItems(kPorts);
    box->SetItemIndex(1);
    box->SetItemIndex(GetParam().assigned);
    const int expected =
        GetParam().assigned >= 0 && GetParam().assigned < 3 ? GetParam().assigned : -1;
    EXPECT_EQ(box->ItemIndex(), expected);
    EXPECT_EQ(SendMessageW(win32test::HandleOf(box), CB_GETCURSEL, 0, 0),
              expected < 0 ? CB_ERR : expected);
    EXPECT_EQ(box->Text(),
              expected < 0 ? std::string() : kPorts[static_cast<std::size_t>(expected)]);
  }
}

INSTANTIATE_TEST_SUITE_P(Win32ComboBox, ComboIndexTest,
                         testing::Values(ClampCase{-1, -1}, ClampCase{0, 0}, ClampCase{2, 2},
                                         ClampCase{3, -1}, ClampCase{-7, -1}));

struct TypedCase {
  const char* name;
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
  box->SetItems(kPorts);
  box->SetItemIndex(GetParam().selectedBefore);
  form->Show();
  ASSERT_TRUE(win32test::PumpUntilActive(form.get()));
  box->SetFocus();
  win32test::PumpFor(std::chrono::milliseconds{20});
  // Typing replaces what the field holds.
  SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
  win32test::TypeText(GetParam().typed);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Text(), GetParam().expectedText);
}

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
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  const LONG_PTR style = GetWindowLongPtrW(win32test::HandleOf(box), GWL_STYLE);
  EXPECT_EQ(style & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
  EXPECT_EQ(box->Items(), kPorts) << "the entries survive the new window";
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  EXPECT_EQ(GetWindowLongPtrW(win32test::HandleOf(box), GWL_STYLE) & CBS_DROPDOWNLIST,
            CBS_DROPDOWN);
}

}  // namespace
