// OnActivate: when the focus enters a form from no form of the application or from another
// one, and once per ShowModal; not on the return from a modal window or a message box that the
// form opened, nor on the return from another program. The focus comes back where it was.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "forms.h"
#include "forms_driver.h"
#include "forms_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

// Long enough for the window system's own activation messages to arrive.
constexpr milliseconds kSettle{100};
// Some window systems activate a shown window a little later; a loaded machine takes longer.
constexpr milliseconds kActivationLimit{5000};

bool WaitUntilActive(const forms::TForm* form) {
  return formsdriver::WaitUntil([form] { return forms::Application()->ActiveForm() == form; },
                                kActivationLimit);
}

TEST(FormActivateTest, ShowActivatesOnceWhenNoFormWasActive) {
  auto form = MakeForm();
  form->Show();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(form->activations, 1);
  EXPECT_TRUE(formsdriver::HoldsTheKeyboard(form.get()));
}

TEST(FormActivateTest, RunsWhenTheFocusComesFromAnotherForm) {
  auto first = MakeForm();
  auto second = MakeForm();
  first->Show();
  ASSERT_TRUE(WaitUntilActive(first.get()));
  second->Show();
  ASSERT_TRUE(WaitUntilActive(second.get()));
  formsdriver::PumpFor(kSettle);
  ASSERT_EQ(first->activations, 1);
  ASSERT_EQ(second->activations, 1);
  formsdriver::ActivateWindowOf(first.get());
  EXPECT_TRUE(formsdriver::WaitUntil([&] { return first->activations == 2; }, kActivationLimit));
  EXPECT_EQ(second->activations, 1);
  EXPECT_EQ(forms::Application()->ActiveForm(), first.get());
}

TEST(FormActivateTest, DoesNotRunOnTheReturnFromAnotherProgram) {
  auto form = MakeForm();
  form->Show();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  formsdriver::PumpFor(kSettle);
  ASSERT_EQ(form->activations, 1);
  {
    const formsdriver::AnotherProgram other;
    formsdriver::PumpFor(kSettle);
    ASSERT_TRUE(other.Active());
    ASSERT_FALSE(formsdriver::HoldsTheKeyboard(form.get()));
    formsdriver::ActivateWindowOf(form.get());
    ASSERT_TRUE(formsdriver::WaitUntil([&] { return formsdriver::HoldsTheKeyboard(form.get()); },
                                       kActivationLimit));
    formsdriver::PumpFor(kSettle);
  }
  EXPECT_EQ(form->activations, 1);
}

TEST(FormActivateTest, ShowModalActivatesOnceEachTimeAfterShowingAndNotOnTheReturn) {
  auto opener = MakeForm();
  auto modal = MakeForm();
  std::string events;
  modal->OnShow = [&](forms::TObject*) { events += "show;"; };
  modal->OnActivate = [&](forms::TObject*) { events += "activate;"; };
  opener->Show();
  ASSERT_TRUE(WaitUntilActive(opener.get()));
  formsdriver::PumpFor(kSettle);
  const int openerBefore = opener->activations;
  std::string expected;
  for (int showing = 0; showing < 2; ++showing) {
    formsdriver::RunWhileModal(modal.get(), [&] {
      formsdriver::PumpFor(kSettle);
      modal->Close();
    });
    // The activation that the window system reports after the showing counts no second time.
    formsdriver::PumpFor(kSettle);
    expected += "show;activate;";
    EXPECT_EQ(events, expected) << "showing " << showing + 1;
  }
  EXPECT_EQ(opener->activations, openerBefore) << "the return from a modal window activated it";
  EXPECT_EQ(forms::Application()->ActiveForm(), opener.get());
}

TEST(FormActivateTest, DoesNotRunWhenAMessageBoxItOpenedCloses) {
  auto form = MakeForm();
  auto* button = new forms::TButton(form.get());
  button->SetBounds(10, 10, 80, 30);
  button->OnClick = [](forms::TObject*) { forms::ShowMessage("готово"); };
  form->Show();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  formsdriver::PumpFor(kSettle);
  ASSERT_EQ(form->activations, 1);
  const auto box = formsdriver::CloseMessageBoxDuring([&] { formsdriver::Click(button); });
  formsdriver::PumpFor(kSettle);
  ASSERT_TRUE(box.has_value()) << "the click showed no message box";
  EXPECT_EQ(form->activations, 1);
}

TEST(FormActivateTest, TheFocusReturnsToTheControlThatHadItBeforeAModalWindow) {
  auto opener = MakeForm();
  auto* first = new forms::TButton(opener.get());
  first->SetBounds(10, 10, 80, 30);
  auto* second = new forms::TButton(opener.get());
  second->SetBounds(100, 10, 80, 30);
  auto modal = MakeForm();
  auto* close = new forms::TButton(modal.get());
  close->SetBounds(10, 10, 80, 30);
  opener->Show();
  ASSERT_TRUE(WaitUntilActive(opener.get()));
  second->SetFocus();
  formsdriver::PumpFor(kSettle);
  ASSERT_TRUE(second->Focused());
  bool openerLostFocus = false;
  formsdriver::RunWhileModal(modal.get(), [&] {
    formsdriver::PumpFor(kSettle);
    openerLostFocus = !second->Focused();
    modal->Close();
  });
  formsdriver::PumpFor(kSettle);
  EXPECT_TRUE(openerLostFocus);
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(formsdriver::HoldsTheFocus(second));
  EXPECT_FALSE(first->Focused());
}

}  // namespace
