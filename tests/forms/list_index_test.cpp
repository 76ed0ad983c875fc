// The index rules of the list controls, on the native controls: a radio group clamps its index
// into -1 ... count - 1 and checks exactly that button; a combo box of either style clears the
// selection for -1 or an index past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

// An index to assign and the index that must be read back afterwards.
struct IndexCase {
  int assigned;
  int expected;
};

class RadioGroupIndexTest : public testing::TestWithParam<IndexCase> {};

TEST_P(RadioGroupIndexTest, ClampsTheAssignedIndexAndChecksThatButton) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetBounds(10, 10, 200, 140);
  group->SetItems(kPorts);
  // Starting from a checked button means that the -1 cases have to uncheck something, and that an
  // assignment without effect would be noticed as index 1.
  group->SetItemIndex(1);
  group->SetItemIndex(GetParam().assigned);
  EXPECT_EQ(group->ItemIndex(), GetParam().expected);
  // Every button is looked at, not just the expected one: for an expected -1 none may be checked,
  // and otherwise exactly one.
  for (int i = 0; i < static_cast<int>(kPorts.size()); ++i) {
    EXPECT_EQ(formsdriver::ItemShownChecked(group, i), i == GetParam().expected) << "button " << i;
  }
}

// Four items make 3 the last valid index, so 4 and 100 both end at 3, while -5 ends at -1.
INSTANTIATE_TEST_SUITE_P(RadioGroup, RadioGroupIndexTest,
                         testing::Values(IndexCase{-5, -1}, IndexCase{-1, -1}, IndexCase{0, 0},
                                         IndexCase{3, 3}, IndexCase{4, 3}, IndexCase{100, 3}),
                         [](const auto& info) {
                           return testsupport::CaseName("Index", info.param.assigned);
                         });

struct ComboIndexCase {
  forms::TComboBoxStyle style;
  int assigned;
  int expected;
};

class ComboBoxIndexTest : public testing::TestWithParam<ComboIndexCase> {};

TEST_P(ComboBoxIndexTest, OutsideTheListClearsTheSelection) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(GetParam().style);
  box->SetBounds(10, 10, 120, 24);
  box->SetItems(kPorts);
  // Entry 2 is selected first, so an out-of-range index that was merely ignored would leave 2 and
  // fail the case.
  box->SetItemIndex(2);
  box->SetItemIndex(GetParam().assigned);
  EXPECT_EQ(box->ItemIndex(), GetParam().expected);
  // Compares the selection shown by the native control as well, since the control's own index
  // could be right while the display lags behind.
  EXPECT_EQ(formsdriver::ShownSelection(box), GetParam().expected);
  // The list is indexed only for a non-negative expectation; a cleared selection must leave the
  // text empty in both styles.
  const std::string expectedText =
      GetParam().expected >= 0 ? kPorts[static_cast<std::size_t>(GetParam().expected)] : "";
  EXPECT_EQ(box->Text(), expectedText);
}

constexpr auto kEditable = forms::TComboBoxStyle::csDropDown;
constexpr auto kPickOnly = forms::TComboBoxStyle::csDropDownList;

// Index 4 is the first one past the end and gives -1 here, where the radio group would clamp it to
// 3.
INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboBoxIndexTest,
    testing::Values(ComboIndexCase{kEditable, -1, -1}, ComboIndexCase{kEditable, 0, 0},
                    ComboIndexCase{kEditable, 2, 2}, ComboIndexCase{kEditable, 3, 3},
                    ComboIndexCase{kEditable, 4, -1}, ComboIndexCase{kEditable, 50, -1},
                    ComboIndexCase{kEditable, -7, -1}, ComboIndexCase{kEditable, -9, -1},
                    ComboIndexCase{kPickOnly, -1, -1}, ComboIndexCase{kPickOnly, 0, 0},
                    ComboIndexCase{kPickOnly, 1, 1}, ComboIndexCase{kPickOnly, 2, 2},
                    ComboIndexCase{kPickOnly, 4, -1}, ComboIndexCase{kPickOnly, -7, -1},
                    ComboIndexCase{kPickOnly, -9, -1}),
    [](const auto& info) {
      // The style goes into the name because both styles use the same indices, and GoogleTest
      // requires unique names within a suite.
      return testsupport::CaseName(info.param.style == kEditable ? "Editable_" : "PickOnly_",
                                   info.param.assigned);
    });

}  // namespace
