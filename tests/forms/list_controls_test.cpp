/*
 * Drives the radio group and the combo box through real Qt widgets and checks what their index,
 * text and hints become after clicks, typing and assignments. Each test builds its own form and
 * passes it to the controls; tests that send mouse or key input show the form first. The combo box
 * tests separate text from selection: text put into an editable box leaves the index at -1, while
 * a pick from the list or an index assignment selects an entry.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

// The index rules on the native controls are in list_index_test.cpp, shared by both backends.
TEST(RadioGroupTest, WithoutItemsEveryIndexIsMinusOne) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  // With no items there is no valid index, so even 0, normally the first item, has to read back as
  // -1.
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
  form->Show();
  testsupport::ClickWidget(group->ItemWidget(2));
  EXPECT_EQ(group->ItemIndex(), 2);
}

TEST(RadioGroupTest, FewerItemsMoveTheSelectionToTheLastOne) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetItems(kPorts);
  group->SetItemIndex(3);
  // The old index 3 is past the end of the new two-item list, so the selection drops to index 1
  // instead of being cleared.
  group->SetItems({"A", "B"});
  EXPECT_EQ(group->ItemIndex(), 1);
}

TEST(RadioGroupTest, FillsTheColumnsOneAfterAnother) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetColumns(4);
  group->SetItems({"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8"});
  // The bounds come after the items, so the buttons have to be laid out again for the new size.
  // Eight items in four columns make two rows: items 0 and 1 share the first column, item 2 starts
  // the second at the height of item 0, and item 6 starts the fourth.
  group->SetBounds(0, 0, 336, 80);
  const auto x = [&](int i) { return group->ItemWidget(i)->geometry().left(); };
  const auto y = [&](int i) { return group->ItemWidget(i)->geometry().top(); };
  EXPECT_EQ(x(0), x(1));
  EXPECT_LT(y(0), y(1));
  EXPECT_LT(x(1), x(2));
  EXPECT_EQ(y(0), y(2));
  EXPECT_LT(x(5), x(6));
  EXPECT_LE(group->ItemWidget(7)->geometry().right(), group->Widget()->width());
}

TEST(RadioGroupTest, EachItemShowsItsOwnHint) {
  auto form = MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetItems(kPorts);
  group->SetItemHint(0, "/dev/ttyS0");
  group->SetItemHint(3, "/dev/ttyUSB0");
  EXPECT_EQ(group->ItemWidget(0)->toolTip().toStdString(), "/dev/ttyS0");
  // An item that was given no hint shows an empty one, not that of a neighbour.
  EXPECT_EQ(group->ItemWidget(1)->toolTip().toStdString(), "");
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

// The order matters: PrintTo and TypedCaseName use the enumerator's value as an index into their
// kFinishes arrays, so a new way to finish needs an entry in both.
enum class Finish { None, Enter, FocusOut };

// Text typed into an editable box after entry 1 was selected, and how the edit ended.
struct TypedCase {
  const char* typed;
  Finish finish;
};

class ComboBoxTypingTest : public testing::TestWithParam<TypedCase> {};

TEST_P(ComboBoxTypingTest, LeavesNoEntrySelectedEvenWhenTheTextEqualsOne) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  box->SetItemIndex(1);
  auto* other = new forms::TEdit(form.get());
  other->SetBounds(10, 50, 145, 24);
  form->Show();
  box->SetFocus();
  // Ctrl+A and Delete empty the box first; otherwise the typed text could mix with the "COM2" left
  // by the selected entry 1.
  testsupport::PressKey(box, Qt::Key_A, Qt::ControlModifier);
  testsupport::PressKey(box, Qt::Key_Delete);
  testsupport::TypeText(box, GetParam().typed);
  EXPECT_EQ(box->Text(), GetParam().typed);
  // Checked once before the edit ends and again after it, because Enter or the loss of focus is a
  // moment when an editable combo box could match its text to an entry and select it.
  EXPECT_EQ(box->ItemIndex(), -1);
  if (GetParam().finish == Finish::Enter) testsupport::PressKey(box, Qt::Key_Return);
  if (GetParam().finish == Finish::FocusOut) other->SetFocus();
  EXPECT_EQ(box->Text(), GetParam().typed);
  EXPECT_EQ(box->ItemIndex(), -1);
}

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in its messages.
void PrintTo(const TypedCase& c, std::ostream* out) {
  constexpr const char* kFinishes[] = {"", " and Enter", " and the focus leaving"};
  *out << '"' << c.typed << '"' << kFinishes[static_cast<int>(c.finish)];
}

std::string TypedCaseName(const TypedCase& c) {
  constexpr const char* kFinishes[] = {"", "Enter", "FocusOut"};
  return testsupport::CaseName(std::string("Typed ") + c.typed + " " +
                               kFinishes[static_cast<int>(c.finish)]);
}

// The texts cover each relation to the list: "COM2" equals the entry selected before, "COM3"
// equals another one, "com3" differs only in case, "COM" is the start of every entry, "COM10"
// extends one, and "30" has nothing in common with them.
INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboBoxTypingTest,
    testing::Values(TypedCase{"COM3", Finish::None}, TypedCase{"COM3", Finish::Enter},
                    TypedCase{"COM3", Finish::FocusOut}, TypedCase{"COM2", Finish::None},
                    TypedCase{"COM2", Finish::Enter}, TypedCase{"COM2", Finish::FocusOut},
                    TypedCase{"COM", Finish::None}, TypedCase{"com3", Finish::FocusOut},
                    TypedCase{"COM10", Finish::None}, TypedCase{"30", Finish::Enter}),
    [](const auto& info) { return TypedCaseName(info.param); });

TEST(ComboBoxTest, PickingFromTheListAfterTypingSelectsTheEntry) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetBounds(10, 10, 145, 24);
  box->SetItems(kPorts);
  form->Show();
  box->SetFocus();
  testsupport::TypeText(box, "COM1");
  ASSERT_EQ(box->ItemIndex(), -1);
  // Down moves from no selection to entry 0. Its text equals the typed "COM1", so only the index
  // reveals that an entry was picked.
  testsupport::PressKey(box, Qt::Key_Down);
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
  // "20" is also entry 1, yet assigning it as text must not select that entry.
  box->SetText("20");
  EXPECT_EQ(box->Text(), "20");
  EXPECT_EQ(box->ItemIndex(), -1);
}

TEST(ComboBoxTest, APickOnlyBoxTakesNoTypedText) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetStyle(forms::TComboBoxStyle::csDropDownList);
  box->SetItems(kPorts);
  box->SetItemIndex(0);
  EXPECT_EQ(static_cast<QComboBox*>(box->Widget())->lineEdit(), nullptr);
  // In this style the text can only be that of an entry: "COM9" matches none and clears the
  // selection, while "COM4" selects index 3.
  box->SetText("COM9");
  EXPECT_EQ(box->ItemIndex(), -1);
  box->SetText("COM4");
  EXPECT_EQ(box->ItemIndex(), 3);
}

TEST(ComboBoxTest, EntriesCarryTheirOwnHintsAndTheBoxShowsTheSelectedOne) {
  auto form = MakeForm();
  auto* box = new forms::TComboBox(form.get());
  box->SetItems(kPorts);
  box->SetItemHint(0, "/dev/ttyS0");
  box->SetItemHint(2, "/dev/ttyUSB1");
  EXPECT_EQ(box->ItemHint(2), "/dev/ttyUSB1");
  const auto* qtBox = static_cast<QComboBox*>(box->Widget());
  EXPECT_EQ(qtBox->itemData(0, Qt::ToolTipRole).toString().toStdString(), "/dev/ttyS0");
  box->SetItemIndex(2);
  EXPECT_EQ(box->Widget()->toolTip().toStdString(), "/dev/ttyUSB1");
  // Entry 1 has no hint, so the box must drop the one it showed for entry 2.
  box->SetItemIndex(1);
  EXPECT_EQ(box->Widget()->toolTip().toStdString(), "");
}

}  // namespace
