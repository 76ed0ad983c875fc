// Forms on every backend: OnShow once per showing, the input of the forms behind modal forms
// that are shown one over the other, and the focus an opener takes back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{100};
constexpr unsigned kModalStepMs = 50;

// Shows form modally, runs whileShown from its loop, then closes it.
void RunWhileModal(forms::TForm& form, const std::function<void()>& whileShown) {
  // Deletes the timer when this function returns. The handler's captures by reference stay valid
  // because ShowModal does not return before the modal loop has ended.
  forms::TComponent owner(nullptr);
  auto* step = new forms::TTimer(&owner);
  step->SetInterval(kModalStepMs);
  step->OnTimer = [&](forms::TObject*) {
    // Must come before whileShown, which may itself run a nested modal loop, as the test with
    // three forms does. A timer still enabled would fire again in that loop and start whileShown a
    // second time.
    step->SetEnabled(false);
    whileShown();
    form.Close();
  };
  // ShowModal blocks, so the timer has to be started first; it then fires from within the modal
  // loop.
  step->SetEnabled(true);
  form.ShowModal();
}

// A button on form that writes its name into log when it takes a click.
forms::TButton* LoggingButton(forms::TForm* form, const char* name, std::string& log) {
  auto* button = new forms::TButton(form);
  button->SetBounds(10, 10, 80, 30);
  // The handler keeps a reference to log and the bare pointer name, so both must still be valid
  // whenever the button is clicked.
  button->OnClick = [&log, name](forms::TObject*) { log += std::string(name) + ";"; };
  return button;
}

TEST(FormShowingTest, OnShowRunsOncePerShowingAndNotWhenTheTitleBarChanges) {
  auto form = MakeForm();
  form->Show();
  formsdriver::PumpFor(kSettle);
  // Changes the title bar of a form that is on the screen, then calls Show on it while it is
  // visible. Neither counts as a new showing, so shows stays at 1 until Hide and Show raise it to
  // 2.
  form->SetBorderIcons({forms::TBorderIcon::biSystemMenu});
  form->Show();
  formsdriver::PumpFor(kSettle);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->shows, 1);
  form->Hide();
  form->Show();
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(form->shows, 2);
}

TEST(FormShowingTest, AFormTakesInputAgainOnlyWhenEveryModalFormOverItHasClosed) {
  auto first = MakeForm();
  auto second = MakeForm();
  auto third = MakeForm();
  std::string log;
  forms::TButton* firstButton = LoggingButton(first.get(), "first", log);
  forms::TButton* secondButton = LoggingButton(second.get(), "second", log);
  forms::TButton* thirdButton = LoggingButton(third.get(), "third", log);
  first->Show();
  formsdriver::PumpFor(kSettle);
  RunWhileModal(*second, [&] {
    firstButton->Click();
    // The third form was hidden when the second was shown; shown modally now, it takes input.
    RunWhileModal(*third, [&] {
      firstButton->Click();
      secondButton->Click();
      thirdButton->Click();
    });
    // Closing the third form frees the second one only: the first is still behind the second, so
    // its click adds nothing.
    firstButton->Click();
    secondButton->Click();
  });
  firstButton->Click();
  // Of the seven clicks three are logged: the third form's while it is on top, the second's after
  // the third has closed, and the first's when no modal form is left.
  EXPECT_EQ(log, "third;second;first;");
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(third->Visible());
}

TEST(FormShowingTest, AFormDestroyedWhileItIsBlockedLeavesTheOthersToTakeInputAgain) {
  auto opener = MakeForm();
  auto passing = MakeForm();
  auto modal = MakeForm();
  std::string log;
  forms::TButton* button = LoggingButton(opener.get(), "opener", log);
  passing->Show();
  opener->Show();
  formsdriver::PumpFor(kSettle);
  // Destroys a form that is blocked at that moment. Ending the loop must then pass over it and
  // still free the opener, whose click is logged below.
  RunWhileModal(*modal, [&] { passing.reset(); });
  button->Click();
  EXPECT_EQ(log, "opener;");
}

TEST(FormShowingTest, AnOpenerDestroyedWhileTheModalFormIsShownIsLeftAlone) {
  auto other = MakeForm();
  auto opener = MakeForm();
  auto modal = MakeForm();
  std::string log;
  forms::TButton* button = LoggingButton(other.get(), "other", log);
  other->Show();
  // Shown last, just before the modal form, and destroyed during its loop. The return has to do
  // without it, and the form that remains must take clicks again.
  opener->Show();
  formsdriver::PumpFor(kSettle);
  RunWhileModal(*modal, [&] { opener.reset(); });
  formsdriver::PumpFor(kSettle);
  button->Click();
  EXPECT_EQ(log, "other;");
  EXPECT_FALSE(modal->Visible());
}

// The opener's focused control while a modal form is shown: kept, or destroyed meanwhile.
struct FocusReturnCase {
  const char* name;
  bool destroyedMeanwhile;
};

void PrintTo(const FocusReturnCase& value, std::ostream* out) { *out << value.name; }

class FormFocusReturnTest : public testing::TestWithParam<FocusReturnCase> {};

TEST_P(FormFocusReturnTest, TheOpenerGivesTheFocusBackOrToItsFirstTabStop) {
  constexpr milliseconds kActivationLimit{5000};
  auto opener = MakeForm();
  auto modal = MakeForm();
  auto* first = new forms::TButton(opener.get());
  first->SetBounds(10, 10, 80, 30);
  auto* second = new forms::TButton(opener.get());
  second->SetBounds(100, 10, 80, 30);
  opener->Show();
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return formsdriver::HoldsTheKeyboard(opener.get()); },
                                     kActivationLimit));
  // The focus is put on the second button, not on the first tab stop, so that the two cases end
  // with the focus on different controls.
  second->SetFocus();
  formsdriver::PumpFor(kSettle);
  ASSERT_TRUE(second->Focused());
  RunWhileModal(*modal, [&] {
    if (GetParam().destroyedMeanwhile) {
      delete second;
      // Cleared so that the check at the end skips the destroyed button. Deleting it early is
      // allowed, as a deleted component leaves its owner's list.
      second = nullptr;
    }
  });
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(forms::Application()->ActiveForm(), opener.get());
  // The parameter is also the expected value. With Kept the first button has no focus and the
  // second has it back; with DestroyedMeanwhile the focus falls to the first, the only button
  // left.
  EXPECT_EQ(first->Focused(), GetParam().destroyedMeanwhile);
  if (second != nullptr) {
    EXPECT_TRUE(second->Focused());
  }
}

INSTANTIATE_TEST_SUITE_P(Form, FormFocusReturnTest,
                         testing::Values(FocusReturnCase{"Kept", false},
                                         FocusReturnCase{"DestroyedMeanwhile", true}),
                         [](const testing::TestParamInfo<FocusReturnCase>& info) {
                           return info.param.name;
                         });

}  // namespace
