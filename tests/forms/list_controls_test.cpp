// Radio groups and combo boxes on the native controls: clicks, the columns, hints, typed text,
// the pick-only style. The index rules are in list_index_test.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formsdriver::Key;
using formstest::MakeForm;

// Valid indices are 0 to 3, and entry i is COM(i + 1); the index expectations below count on this
// order.
const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

TEST(RadioGroupTest, WithoutItemsEveryIndexIsMinusOne) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  // Covers "none", an index that would be the first item, and one far out of range. Each
  // assignment is accepted and leaves -1.
  for (const int index : {-1, 0, 5}) {
    group->SetItemIndex(index);
    EXPECT_EQ(group->ItemIndex(), -1) << "assigned " << index;
  }
}

TEST(RadioGroupTest, AClickSelectsTheItem) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetBounds(0, 0, 300, 100);
  group->SetItems(kPorts);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  formsdriver::ClickItem(group, 2);
  EXPECT_EQ(group->ItemIndex(), 2);
  // Checks the native button as well as the index, since the two could disagree after a click.
  EXPECT_TRUE(formsdriver::ItemShownChecked(group, 2));
}

TEST(RadioGroupTest, FewerItemsMoveTheSelectionToTheLastOne) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetItems(kPorts);
  group->SetItemIndex(3);
  group->SetItems({"A", "B"});
  // Index 3 no longer exists among two items, so the selection moves to 1, the new last one, and
  // is not dropped to -1.
  EXPECT_EQ(group->ItemIndex(), 1);
}

// Eight items in four columns make two rows, so item i stands in column i / 2 and row i % 2. Items
// 0 and 1 share the first column, item 2 starts the second beside item 0, and items 5 and 6 fall
// in the third and fourth.
TEST(RadioGroupTest, FillsTheColumnsOneAfterAnother) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetColumns(4);
  group->SetItems({"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8"});
  group->SetBounds(0, 0, 336, 80);
  // The bounds are read at each call, after the columns, items and size have all been set.
  const auto x = [&](int i) { return formsdriver::ShownItemBounds(group, i).left; };
  const auto y = [&](int i) { return formsdriver::ShownItemBounds(group, i).top; };
  EXPECT_EQ(x(0), x(1));
  EXPECT_LT(y(0), y(1));
  EXPECT_LT(x(1), x(2));
  EXPECT_EQ(y(0), y(2));
  EXPECT_LT(x(5), x(6));
  EXPECT_LE(formsdriver::ShownItemBounds(group, 7).right, formsdriver::ShownWidth(group));
}

TEST(RadioGroupTest, EachItemShowsItsOwnHint) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetItems(kPorts);
  group->SetItemHint(0, "/dev/ttyS0");
  group->SetItemHint(3, "/dev/ttyUSB0");
  EXPECT_EQ(formsdriver::ShownItemHint(group, 0), "/dev/ttyS0");
  // An item without a hint shows an empty one and does not take over its neighbour's.
  EXPECT_EQ(formsdriver::ShownItemHint(group, 1), "");
  EXPECT_EQ(formsdriver::ShownItemHint(group, 3), "/dev/ttyUSB0");
  EXPECT_EQ(group->ItemHint(3), "/dev/ttyUSB0");
}

TEST(ComboBoxTest, StartsWithNothingSelected) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->ItemCount(), 4);
  EXPECT_EQ(box->Items(), kPorts);
}

// The values index the kFinishes arrays in PrintTo and TypedCaseName, so a new one needs an entry
// at the same place in both.
enum class Finish { None, Enter, FocusOut };

// Text typed into an editable box over what it showed with an entry selected (or none), and
// how the edit ended.
struct TypedCase {
  const char* typed;
  Finish finish;
  // Entry 1 is COM2, so the COM2 rows type again the very text that was selected before.
  int selectedBefore = 1;
};

class ComboBoxTypingTest : public testing::TestWithParam<TypedCase> {};

TEST_P(ComboBoxTypingTest, LeavesNoEntrySelectedEvenWhenTheTextEqualsOne) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  box->SetItemIndex(GetParam().selectedBefore);
  // Gives the focus somewhere to go in the FocusOut rows.
  auto* other = new forms::TEdit(form.get());
  other->SetBounds(10, 50, 145, 24);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  box->SetFocus();
  // Selecting and deleting first empties the field; otherwise the typed text could land inside the
  // old entry's text.
  formsdriver::SelectAllText(box);
  formsdriver::PressKey(box, Key::Delete);
  formsdriver::TypeText(box, GetParam().typed);
  // Checked before and again after the edit ends, because Enter or the loss of focus is where a
  // box might match its text to an entry and select it.
  EXPECT_EQ(box->Text(), GetParam().typed);
  EXPECT_EQ(box->ItemIndex(), -1);
  if (GetParam().finish == Finish::Enter) formsdriver::PressKey(box, Key::Enter);
  if (GetParam().finish == Finish::FocusOut) other->SetFocus();
  EXPECT_EQ(box->Text(), GetParam().typed);
  EXPECT_EQ(box->ItemIndex(), -1);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedCase. A failing row then reads like "COM3" and Enter after entry 1.
void PrintTo(const TypedCase& c, std::ostream* out) {
  constexpr const char* kFinishes[] = {"", " and Enter", " and the focus leaving"};
  *out << '"' << c.typed << '"' << kFinishes[static_cast<int>(c.finish)] << " after entry "
       << c.selectedBefore;
}

// Test names must be unique within the instantiation, so the text, the finish and any starting
// entry other than the default 1 all go in. The raw name has spaces, which GoogleTest does not
// accept; it goes through CaseName for that.
std::string TypedCaseName(const TypedCase& c) {
  constexpr const char* kFinishes[] = {"", "Enter", "FocusOut"};
  std::string name = std::string("Typed ") + c.typed + " " + kFinishes[static_cast<int>(c.finish)];
  if (c.selectedBefore < 0) name += " after none";
  if (c.selectedBefore == 0) name += " after the first";
  return testsupport::CaseName(name);
}

// The texts cover an exact entry, the entry selected before, a mere prefix (COM), another letter
// case (com3), an entry with more typed after it (COM10, COM12) and one that matches no entry's
// start (30).
INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboBoxTypingTest,
    testing::Values(TypedCase{"COM3", Finish::None}, TypedCase{"COM3", Finish::Enter},
                    TypedCase{"COM3", Finish::FocusOut}, TypedCase{"COM2", Finish::None},
                    TypedCase{"COM2", Finish::Enter}, TypedCase{"COM2", Finish::FocusOut},
                    TypedCase{"COM", Finish::None}, TypedCase{"com3", Finish::FocusOut},
                    TypedCase{"COM10", Finish::None}, TypedCase{"30", Finish::Enter},
                    TypedCase{"COM1", Finish::None, -1}, TypedCase{"COM12", Finish::None, 0}),
    [](const auto& info) { return TypedCaseName(info.param); });

TEST(ComboBoxTest, PickingFromTheListAfterTypingSelectsTheEntry) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  box->SetFocus();
  formsdriver::TypeText(box, "COM1");
  ASSERT_EQ(box->ItemIndex(), -1);
  // From no selection, Down goes to the first entry. Its text equals what was typed, so the index
  // is the only visible difference between typing COM1 and picking it.
  formsdriver::PressKey(box, Key::Down);
  EXPECT_EQ(box->ItemIndex(), 0);
  EXPECT_EQ(box->Text(), "COM1");
}

TEST(ComboBoxTest, AssignedTextInAnEditableBoxIsKeptAndSelectsNothing) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems({"10", "20", "30"});
  box->SetItemIndex(2);
  box->SetText("45");
  EXPECT_EQ(box->Text(), "45");
  EXPECT_EQ(box->ItemIndex(), -1);
  // Even a text equal to an entry leaves the index at -1, as typing does; in the pick-only style
  // the same assignment would select the entry.
  box->SetText("20");
  EXPECT_EQ(box->Text(), "20");
  EXPECT_EQ(box->ItemIndex(), -1);
}

TEST(ComboBoxTest, APickOnlyBoxTakesNoTypedText) {
  auto form = MakeForm();
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemIndex(2);
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  EXPECT_FALSE(formsdriver::TakesTypedText(box));
  EXPECT_EQ(box->Items(), kPorts) << "the entries survive the change of style";
  // In this style an assigned text acts as a lookup: COM9 matches nothing and clears the
  // selection, COM4 selects entry 3.
  box->SetText("COM9");
  EXPECT_EQ(box->ItemIndex(), -1);
  box->SetText("COM4");
  EXPECT_EQ(box->ItemIndex(), 3);
  box->SetStyle(forms::TComboBoxStyle::csDropDown);
  EXPECT_TRUE(formsdriver::TakesTypedText(box));
}

// Whether or not the platform makes a new native box for the other style, the box keeps
// what it held: the entries, their hints and the selected entry.
TEST(ComboBoxTest, AChangeOfStyleKeepsTheSelectedEntryAndTheEntriesHints) {
  auto form = MakeForm();
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  auto* box = new forms::TComboBox(form.get());
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  box->SetItemHint(2, "/dev/ttyUSB1");
  box->SetItemIndex(2);
  // Goes to pick-only and back, so both directions of the change are checked on the same box
  // without setting its contents again.
  for (const auto style :
       {forms::TComboBoxStyle::csDropDownList, forms::TComboBoxStyle::csDropDown}) {
    box->SetStyle(style);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(box->Text(), kPorts[2]);
    EXPECT_EQ(box->ItemHint(2), "/dev/ttyUSB1");
    // An entry without a hint must stay without one, which shows that the hints keep their places.
    EXPECT_EQ(box->ItemHint(1), "");
    EXPECT_EQ(formsdriver::ShownHint(box), "/dev/ttyUSB1");
  }
}

// A box built in a form that was never shown takes its style at the form's first showing,
// with all it was given before.
struct FirstShowingCase {
  const char* name;
  forms::TComboBoxStyle style;
  bool takesTypedText;
};

class ComboFirstShowingTest : public testing::TestWithParam<FirstShowingCase> {};

// Everything is set before the form is shown, and the checks come after, so they fail if the first
// showing loses the entries, the hint or the selection.
TEST_P(ComboFirstShowingTest, TheBoxShowsItsStyleEntriesAndSelection) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetBounds(10, 10, 145, 24);
  box->SetStyle(GetParam().style);
  box->SetItems(kPorts);
  box->SetItemHint(2, "/dev/ttyUSB1");
  box->SetItemIndex(2);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  EXPECT_EQ(formsdriver::TakesTypedText(box), GetParam().takesTypedText);
  EXPECT_EQ(box->Items(), kPorts);
  EXPECT_EQ(box->ItemIndex(), 2);
  // ItemIndex is the box's own answer, while this reads the selection the native control shows;
  // both have to agree.
  EXPECT_EQ(formsdriver::ShownSelection(box), 2);
  EXPECT_EQ(box->Text(), kPorts[2]);
  EXPECT_EQ(formsdriver::ShownHint(box), "/dev/ttyUSB1");
}

INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboFirstShowingTest,
    testing::Values(FirstShowingCase{"PickOnly", forms::TComboBoxStyle::csDropDownList, false},
                    FirstShowingCase{"Editable", forms::TComboBoxStyle::csDropDown, true}),
    [](const testing::TestParamInfo<FirstShowingCase>& info) { return info.param.name; });

TEST(ComboBoxTest, ATextGivenBeforeTheFirstShowingStandsInTheEditField) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  box->SetItemIndex(1);
  // Replaces the selected COM2 and clears the index. The checks after the showing make sure that
  // neither the old entry nor its index comes back.
  box->SetText("COM7");
  EXPECT_EQ(box->Text(), "COM7");
  EXPECT_EQ(box->ItemIndex(), -1);
  ASSERT_TRUE(formstest::ShowActive(form.get()));
  EXPECT_TRUE(formsdriver::TakesTypedText(box));
  EXPECT_EQ(box->Text(), "COM7");
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(formsdriver::ShownSelection(box), -1);
}

TEST(ComboBoxTest, EntriesCarryTheirOwnHintsAndTheBoxShowsTheSelectedOne) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemHint(0, "/dev/ttyS0");
  box->SetItemHint(2, "/dev/ttyUSB1");
  EXPECT_EQ(box->ItemHint(2), "/dev/ttyUSB1");
  box->SetItemIndex(2);
  EXPECT_EQ(formsdriver::ShownHint(box), "/dev/ttyUSB1");
  box->SetItemIndex(1);
  // Selecting an entry without a hint clears the box's hint; the one from entry 2 must not linger.
  EXPECT_EQ(formsdriver::ShownHint(box), "");
}

}  // namespace
