// The arrow keys in a radio group: the next or previous item in item order, wrapping around,
// passing over items that take no input, and checking the item they move to.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "list_rules.h"
#include "test_form.h"

namespace {

using formsdriver::Key;

struct ArrowCase {
  const char* name;
  // Each entry is an index from 0 in the list Com1 to Com4.
  std::vector<int> withoutInput;  // items whose buttons take no input
  int from;
  Key key;
  int expected;  // the focused and checked item afterwards
};

void PrintTo(const ArrowCase& value, std::ostream* out) { *out << value.name; }

class RadioArrowKeyTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(RadioArrowKeyTest, MovesToTheNextItemThatTakesInputAndChecksIt) {
  auto form = formstest::MakeForm();
  auto* group = new forms::TRadioGroup(form.get());
  group->SetBounds(8, 8, 200, 80);
  group->SetColumns(2);
  group->SetItems({"Com1", "Com2", "Com3", "Com4"});
  group->SetTabOrder(0);
  // The starting item is checked before the form is shown, because the group's focus lands on its
  // checked item.
  group->SetItemIndex(GetParam().from);
  for (const int item : GetParam().withoutInput) formsdriver::SetItemTakesInput(group, item, false);
  form->Show();
  ASSERT_TRUE(formsdriver::WaitUntil(
      [&] { return forms::Application()->ActiveForm() == form.get(); }, std::chrono::seconds{5}));
  group->SetFocus();
  formsdriver::PumpFor(std::chrono::milliseconds{20});
  // The key acts from the focused button, so a case means nothing unless the focus really starts
  // on the item it names.
  ASSERT_EQ(formsdriver::FocusedItem(group), GetParam().from);

  formsdriver::PressKey(group, GetParam().key);
  // The focus, the group's index and the button's own mark are read separately, since a move could
  // update one and leave another behind.
  EXPECT_EQ(formsdriver::FocusedItem(group), GetParam().expected);
  EXPECT_EQ(group->ItemIndex(), GetParam().expected);
  EXPECT_TRUE(formsdriver::ItemShownChecked(group, GetParam().expected));
}

// Items run 0 to 3. Left from 1 with 0 and 3 disabled passes 0, wraps to 3, passes that too and
// stops at 2. With only item 1 taking input, Down goes past 2, 3 and 0 and comes back to 1, so the
// checked item stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Radio, RadioArrowKeyTest,
    testing::Values(ArrowCase{"DownToTheNext", {}, 0, Key::Down, 1},
                    ArrowCase{"RightToTheNextWhateverTheColumns", {}, 1, Key::Right, 2},
                    ArrowCase{"UpToThePrevious", {}, 2, Key::Up, 1},
                    ArrowCase{"LeftToThePrevious", {}, 3, Key::Left, 2},
                    ArrowCase{"UpWrapsToTheLast", {}, 0, Key::Up, 3},
                    ArrowCase{"DownWrapsToTheFirst", {}, 3, Key::Down, 0},
                    ArrowCase{"DownPassesOverADisabledItem", {1}, 0, Key::Down, 2},
                    ArrowCase{"LeftPassesOverDisabledItemsAndWraps", {0, 3}, 1, Key::Left, 2},
                    ArrowCase{"OnlyItselfTakesInput", {0, 2, 3}, 1, Key::Down, 1}),
    [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

// The rule is called directly, without a form. It differs from the case where only the starting
// item takes input: here not even that one does, so there is no item to return.
TEST(RadioArrowRuleTest, NoItemWhenNoneTakesInput) {
  EXPECT_EQ(forms::detail::NextRadioItemTakingInput(0, 4, true, [](int) { return false; }),
            forms::detail::kNoItem);
  // With no items at all the answer is the same, even though the predicate would accept whatever
  // it is asked about.
  EXPECT_EQ(forms::detail::NextRadioItemTakingInput(0, 0, true, [](int) { return true; }),
            forms::detail::kNoItem);
}

}  // namespace
