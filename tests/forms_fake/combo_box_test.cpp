// The combo box's rules on the fake backend: only picking from the list selects an entry,
// typed or assigned text leaves none selected; a pick-only box selects the entry of exactly
// the assigned text; the box shows the selected entry's hint; a change of style that makes a
// new native box keeps the entries and the flags the program gave.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;

// Drives one combo box through the control's calls and simulated keys, and compares what the
// control reports with what its fake native widget holds. The fixture starts each test with a
// hidden form and an editable box of four ports; tests that type first show the form and wait for
// the focus. Selection is followed as an index, with -1 for none, and the hint shown depends on
// it. The later tests change the style before or after the showing and look at the native box that
// results, counting how many were made.
const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

class ComboBoxTest : public testing::Test {
 protected:
  ComboBoxTest() : form_(formstest::MakeForm()), box_(new forms::TComboBox(form_.get())) {
    box_->SetBounds(10, 10, 145, 24);
    box_->SetItems(kPorts);
  }

  void Focus() {
    form_->Show();
    box_->SetFocus();
    // The focus may arrive only after events have run, so this pumps for up to 50 ms instead of
    // testing once.
    ASSERT_TRUE(formsdriver::WaitUntil([this] { return box_->Focused(); }, milliseconds{50}));
  }

  // Has to be declared before box_: members are initialized in this order, and the box takes the
  // form as its parent.
  std::unique_ptr<formstest::TestForm> form_;
  forms::TComboBox* box_;
};

class ComboBoxTypingTest : public ComboBoxTest, public testing::WithParamInterface<const char*> {};

TEST_P(ComboBoxTypingTest, TypedTextSelectsNoEntryEvenOneItEquals) {
  // Begins with COM2 selected, so that the -1 expected below has to come from the typing and is
  // not just the starting state.
  box_->SetItemIndex(1);
  Focus();
  // Makes the typed characters replace COM2 instead of joining it.
  formsdriver::SelectAllText(box_);
  formsdriver::TypeText(box_, GetParam());
  EXPECT_EQ(box_->Text(), GetParam());
  EXPECT_EQ(box_->ItemIndex(), -1);
  // ItemIndex is the control's answer and this is the native box's; the two must agree.
  EXPECT_EQ(formsdriver::ShownSelection(box_), -1);
}

// COM3 equals another entry, COM2 the one selected before, COM is the start of all four, com3
// differs only in case, and COM10 begins with a whole entry.
INSTANTIATE_TEST_SUITE_P(ComboBox, ComboBoxTypingTest,
                         testing::Values("COM3", "COM2", "COM", "com3", "COM10"),
                         [](const auto& info) { return testsupport::CaseName(info.param); });

TEST_F(ComboBoxTest, PickingFromTheListAfterTypingSelectsTheEntry) {
  Focus();
  formsdriver::TypeText(box_, "COM1");
  ASSERT_EQ(box_->ItemIndex(), -1);
  // With nothing selected, Down goes from -1 to entry 0, although the field already shows that
  // entry's text.
  formsdriver::PressKey(box_, formsdriver::Key::Down);
  EXPECT_EQ(box_->ItemIndex(), 0);
  EXPECT_EQ(box_->Text(), "COM1");
}

TEST_F(ComboBoxTest, AssignedTextInAnEditableBoxIsKeptAndSelectsNothing) {
  box_->SetItemIndex(2);
  box_->SetText("45");
  EXPECT_EQ(box_->Text(), "45");
  EXPECT_EQ(box_->ItemIndex(), -1);
  // The text equals entry 1 this time, yet an editable box still selects nothing.
  box_->SetText("COM2");
  EXPECT_EQ(box_->Text(), "COM2");
  EXPECT_EQ(box_->ItemIndex(), -1);
}

struct PickOnlyCase {
  const char* assigned;
  // Index in kPorts, or -1 when no entry has exactly this text; the box's text is then expected to
  // be empty.
  int selected;
};

void PrintTo(const PickOnlyCase& c, std::ostream* out) { *out << '"' << c.assigned << '"'; }

class PickOnlyTextTest : public ComboBoxTest, public testing::WithParamInterface<PickOnlyCase> {};

TEST_P(PickOnlyTextTest, SelectsTheEntryOfExactlyThatTextOrNone) {
  box_->SetStyle(forms::TComboBoxStyle::csDropDownList);
  box_->SetItems(kPorts);
  // Starts from a selected entry, so that a text without a match has to clear the selection and
  // not merely leave it.
  box_->SetItemIndex(0);
  box_->SetText(GetParam().assigned);
  EXPECT_EQ(box_->ItemIndex(), GetParam().selected);
  // A pick-only box cannot show a text outside its list: COM4 gives index 3 and reads back COM4,
  // while com4 gives -1 and reads back empty.
  EXPECT_EQ(box_->Text(), GetParam().selected >= 0 ? GetParam().assigned : "");
}

INSTANTIATE_TEST_SUITE_P(ComboBox, PickOnlyTextTest,
                         testing::Values(PickOnlyCase{"COM4", 3}, PickOnlyCase{"COM1", 0},
                                         PickOnlyCase{"com4", -1}, PickOnlyCase{"COM9", -1},
                                         PickOnlyCase{"", -1}),
                         [](const auto& info) {
                           return testsupport::CaseName(info.param.assigned);
                         });

TEST_F(ComboBoxTest, TheBoxShowsTheHintOfTheSelectedEntry) {
  box_->SetItemHint(0, "/dev/ttyS0");
  box_->SetItemHint(2, "/dev/ttyUSB1");
  // The entries end at index 3, so this hint is dropped, and reading it back below gives an empty
  // string.
  box_->SetItemHint(7, "past the end");
  EXPECT_EQ(box_->ItemHint(2), "/dev/ttyUSB1");
  EXPECT_EQ(box_->ItemHint(7), "");
  box_->SetItemIndex(2);
  EXPECT_EQ(box_->Widget()->hint, "/dev/ttyUSB1");
  // Entry 1 has no hint, so the one shown for entry 2 must go.
  box_->SetItemIndex(1);
  EXPECT_EQ(box_->Widget()->hint, "");
  box_->SetItemIndex(0);
  box_->SetText("COM7");
  EXPECT_EQ(box_->Widget()->hint, "") << "a typed port kept the hint of the entry it left";
}

TEST_F(ComboBoxTest, AnOwnHintStaysWhateverIsSelected) {
  box_->SetItemHint(2, "/dev/ttyUSB1");
  // Once the program sets a hint of its own, selecting entry 2 no longer puts that entry's hint in
  // its place.
  box_->SetHint("Порт весов");
  box_->SetItemIndex(2);
  EXPECT_EQ(box_->Widget()->hint, "Порт весов");
}

TEST_F(ComboBoxTest, ANewNativeBoxForAnotherStyleKeepsWhatTheProgramGave) {
  const forms::TFont font{.Name = "MS Sans Serif", .Height = 20, .Bold = true};
  box_->SetFont(font);
  box_->SetEnabled(false);
  box_->SetTabStop(false);
  box_->SetHint("Порт весов");
  // Shows the form first, so that the style change below has to replace a native box already in
  // use.
  form_->Show();
  ASSERT_TRUE(box_->Widget()->editable);
  box_->SetStyle(forms::TComboBoxStyle::csDropDownList);
  ASSERT_FALSE(box_->Widget()->editable);
  EXPECT_EQ(box_->Items(), kPorts);
  EXPECT_FALSE(box_->Widget()->enabled);
  EXPECT_EQ(box_->Widget()->hint, "Порт весов");
  // Without a tab stop the box can still take the focus by a click, but not by the Tab key.
  EXPECT_EQ(box_->Widget()->focusPolicy, forms::detail::FocusPolicy::Click);
  EXPECT_EQ(box_->Widget()->font, font);
  EXPECT_EQ(box_->Widget()->width, forms::Application()->Scale(145));
}

// Building a window costs no native box per style it passes through: a box of a form that was
// never shown gets one in its final style when the form first shows, or when its edit field
// is given a text.
struct NativeBoxCase {
  const char* name;
  std::function<void(forms::TComboBox*)> build;
  // Native boxes made by build alone, counted before the form is shown.
  int boxesBeforeShowing;
  bool editable;
};

class ComboNativeBoxTest : public ComboBoxTest,
                           public testing::WithParamInterface<NativeBoxCase> {};

TEST_P(ComboNativeBoxTest, IsMadeOnceInItsFinalStyle) {
  GetParam().build(box_);
  EXPECT_EQ(box_->Widget()->nativeBoxesMade, GetParam().boxesBeforeShowing);
  form_->Show();
  EXPECT_EQ(box_->Widget()->editable, GetParam().editable);
  // A box made early for its text has to serve after the showing too; a second one would make this
  // 2.
  EXPECT_LE(box_->Widget()->nativeBoxesMade, 1);
  EXPECT_EQ(box_->Items(), kPorts);
}

using forms::TComboBoxStyle;
INSTANTIATE_TEST_SUITE_P(
    ComboBox, ComboNativeBoxTest,
    testing::Values(NativeBoxCase{"PickOnly",
                                  [](forms::TComboBox* box) {
                                    box->SetStyle(TComboBoxStyle::csDropDownList);
                                  },
                                  0, false},
                    NativeBoxCase{"EditableByDefault", [](forms::TComboBox*) {}, 0, true},
                    NativeBoxCase{"PickOnlyAndBack",
                                  [](forms::TComboBox* box) {
                                    // The two changes cancel out without a native box being made
                                    // for either.
                                    box->SetStyle(TComboBoxStyle::csDropDownList);
                                    box->SetStyle(TComboBoxStyle::csDropDown);
                                  },
                                  0, true},
                    NativeBoxCase{"EditableGivenAText",
                                  [](forms::TComboBox* box) {
                                    box->SetItemIndex(2);
                                    // This text goes into the edit field, which needs a native
                                    // box, hence the count of 1 before the showing.
                                    box->SetText("COM7");
                                  },
                                  1, true},
                    NativeBoxCase{"PickOnlyGivenAText",
                                  [](forms::TComboBox* box) {
                                    box->SetStyle(TComboBoxStyle::csDropDownList);
                                    // With no edit field, the text only picks entry 2, so no
                                    // native box is needed yet.
                                    box->SetText("COM3");
                                  },
                                  0, false}),
    [](const testing::TestParamInfo<NativeBoxCase>& info) { return info.param.name; });

}  // namespace
