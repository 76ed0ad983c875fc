// Where Tab and a disabled control send the focus: the next tab stop by TabOrder that takes the
// focus now, whatever order the controls were made in.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "tab_order.h"
#include "test_form.h"

namespace {

using forms::detail::kNoPosition;
using forms::detail::NextTabPosition;

struct PositionCase {
  const char* name;
  std::vector<bool> takesFocus;  // by position in the chain
  // An index into takesFocus, or kNoPosition when the search starts from no control.
  int from;
  bool backward;
  int expected;
};

void PrintTo(const PositionCase& value, std::ostream* out) { *out << value.name; }

class NextTabPositionTest : public testing::TestWithParam<PositionCase> {};

// The callback also checks what it is asked: each position must lie in 0 to count - 1, so
// kNoPosition must never be passed on to it, and an empty chain must not ask at all.
TEST_P(NextTabPositionTest, GoesToTheNextThatTakesTheFocusOnceRoundAtMost) {
  const PositionCase& c = GetParam();
  const int count = static_cast<int>(c.takesFocus.size());
  EXPECT_EQ(NextTabPosition(c.from, count, c.backward,
                            [&](int position) {
                              EXPECT_GE(position, 0);
                              EXPECT_LT(position, count);
                              return c.takesFocus.at(static_cast<std::size_t>(position));
                            }),
            c.expected);
}

// The start itself is a candidate, but the last one: from 1 in {false, true, false} the search
// passes 2 and 0 and comes back to 1. With {false, false} it ends after one round with
// kNoPosition.
INSTANTIATE_TEST_SUITE_P(
    Chain, NextTabPositionTest,
    testing::Values(
        PositionCase{"ForwardToTheNext", {true, true, true}, 0, false, 1},
        PositionCase{"BackwardToThePrevious", {true, true, true}, 2, true, 1},
        PositionCase{"ForwardWrapsToTheFirst", {true, true, true}, 2, false, 0},
        PositionCase{"BackwardWrapsToTheLast", {true, true, true}, 0, true, 2},
        PositionCase{"PassesOverThoseThatTakeNoFocus", {true, false, false, true}, 0, false, 3},
        PositionCase{"FromNoneForwardStartsAtTheFirst", {true, true, true}, kNoPosition, false, 0},
        PositionCase{"FromNoneBackwardStartsAtTheLast", {true, true, true}, kNoPosition, true, 2},
        PositionCase{"FromNonePassesOverTheFirst", {false, true}, kNoPosition, false, 1},
        PositionCase{"FromAPositionThatTakesNoFocus", {true, false, true}, 1, false, 2},
        PositionCase{"ItselfWhenItIsTheOnlyOne", {false, true, false}, 1, false, 1},
        PositionCase{"NoneWhenNoneTakesTheFocus", {false, false}, 0, false, kNoPosition},
        PositionCase{"NoneInAnEmptyChain", {}, kNoPosition, false, kNoPosition}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// Buttons made in the order A, C, B, Skip, Hidden with the tab order A, Skip, B, C, Hidden;
// Skip is no tab stop and Hidden is not shown.
class TabChainTest : public testing::Test {
 protected:
  TabChainTest() : form_(formstest::MakeForm()) {
    Add("A", 0);
    Add("C", 3);
    Add("B", 2);
    Add("Skip", 1)->SetTabStop(false);
    Add("Hidden", 4)->SetVisible(false);
    form_->Show();
    // Waits for activation because focus checks mean little before the form is active; the five
    // seconds are only an upper limit.
    EXPECT_TRUE(
        formsdriver::WaitUntil([&] { return forms::Application()->ActiveForm() == form_.get(); },
                               std::chrono::seconds{5}));
    formsdriver::PumpFor(kSettle);
  }

  forms::TButton* Add(const std::string& name, int tabOrder) {
    auto* button = new forms::TButton(form_.get());
    // The map's size is read before this button is stored, so the tops are 8, 38, 68 and so on; at
    // 25 pixels high the buttons do not overlap.
    button->SetBounds(8, 8 + 30 * static_cast<int>(buttons_.size()), 75, 25);
    button->SetCaption(name);
    button->SetTabOrder(tabOrder);
    buttons_[name] = button;
    return button;
  }

  // Asks the buttons in order of name, not of tab position, which makes no difference while at
  // most one has the focus.
  std::string Focused() const {
    for (const auto& [name, button] : buttons_) {
      if (button->Focused()) return name;
    }
    return "(none)";
  }

  void Focus(const std::string& name) {
    // at() throws for a misspelt name, where operator[] would insert a null pointer and crash on
    // the call.
    buttons_.at(name)->SetFocus();
    formsdriver::PumpFor(kSettle);
  }

  static constexpr std::chrono::milliseconds kSettle{20};
  std::unique_ptr<formstest::TestForm> form_;
  std::map<std::string, forms::TButton*> buttons_;
};

TEST_F(TabChainTest, TabWalksTheStopsInTabOrderAndGoesRound) {
  Focus("A");
  std::vector<std::string> visited;
  for (int i = 0; i < 3; ++i) {
    // The key is addressed to A each time although the focus moves on. The expected B, C, A holds
    // only if Tab continues from the focused button; starting from A again would give B three
    // times.
    formsdriver::PressKey(buttons_["A"], formsdriver::Key::Tab);
    visited.push_back(Focused());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(TabChainTest, TabFromAControlThatIsNoStopGoesToTheStopAfterIt) {
  Focus("Skip");
  // SetTabStop(false) only takes a button out of the Tab walk; it must still accept the focus when
  // asked, or the next step would start elsewhere.
  ASSERT_EQ(Focused(), "Skip");
  formsdriver::PressKey(buttons_["Skip"], formsdriver::Key::Tab);
  EXPECT_EQ(Focused(), "B");
}

// C was made right after A but has tab order 3, while B has 2, so going by creation order would
// give C here.
TEST_F(TabChainTest, ADisabledControlHandsTheFocusToTheNextStopInTabOrder) {
  Focus("A");
  buttons_["A"]->SetEnabled(false);
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(Focused(), "B") << "not the control made after it";
}

// Only Hidden (4) follows C (3), and it is not shown, so the search wraps round to A.
TEST_F(TabChainTest, TheLastStopDisabledHandsTheFocusRoundToTheFirst) {
  Focus("C");
  buttons_["C"]->SetEnabled(false);
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(Focused(), "A");
}

}  // namespace
