/*
 * Pins down when a form's OnActivate runs: when it is shown and when the focus comes from another
 * form of the program, but not on the return from another program, a message box or a modal
 * window. The tests count activations, pumping events after each change of focus because the
 * window system reports it asynchronously. The last test follows the focus of single controls
 * across a modal window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <string>

#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

// Long enough for the window system's own activation messages to arrive.
constexpr milliseconds kSettle{100};

TEST(FormActivateTest, ShowActivatesOnceWhenNoFormWasActive) {
  auto form = MakeForm();
  form->Show();
  testsupport::PumpFor(kSettle);
  EXPECT_EQ(form->activations, 1);
  EXPECT_EQ(forms::Application()->ActiveForm(), form.get());
}

// Showing the second form takes the activation from the first, so each has counted one before the
// switch. Going back raises only the first form's count, to 2.
TEST(FormActivateTest, RunsWhenTheFocusComesFromAnotherForm) {
  auto first = MakeForm();
  auto second = MakeForm();
  first->Show();
  second->Show();
  testsupport::PumpFor(kSettle);
  ASSERT_EQ(first->activations, 1);
  ASSERT_EQ(second->activations, 1);
  first->Widget()->activateWindow();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return first->activations == 2; }, milliseconds{2000}));
  EXPECT_EQ(second->activations, 1);
}

TEST(FormActivateTest, DoesNotRunOnTheReturnFromAnotherProgram) {
  auto form = MakeForm();
  form->Show();
  testsupport::PumpFor(kSettle);
  ASSERT_EQ(form->activations, 1);
  // With no active window left, Qt is in the state it has when another program holds the focus.
  // The assertions on isActiveWindow make sure that the form really lost the activation and got it
  // back, since otherwise the unchanged count would prove nothing.
  QApplication::setActiveWindow(nullptr);
  testsupport::PumpFor(kSettle);
  ASSERT_FALSE(form->Widget()->isActiveWindow());
  QApplication::setActiveWindow(form->Widget());
  testsupport::PumpFor(kSettle);
  ASSERT_TRUE(form->Widget()->isActiveWindow());
  EXPECT_EQ(form->activations, 1);
}

TEST(FormActivateTest, ShowModalActivatesOnceEachTimeAfterShowing) {
  auto opener = MakeForm();
  auto modal = MakeForm();
  // Both handlers append to one string, so the final comparison checks their order as well as
  // their number over the two showings.
  std::string events;
  modal->OnShow = [&](forms::TObject*) { events += "show;"; };
  modal->OnActivate = [&](forms::TObject*) { events += "activate;"; };
  opener->Show();
  testsupport::PumpFor(kSettle);
  for (int showing = 0; showing < 2; ++showing) {
    testsupport::RunWhileModal(modal.get(), [&] {
      testsupport::PumpFor(kSettle);
      modal->Close();
    });
  }
  testsupport::PumpFor(kSettle);
  EXPECT_EQ(events, "show;activate;show;activate;");
  EXPECT_EQ(opener->activations, 1) << "the return from a modal window activated the opener";
  EXPECT_EQ(forms::Application()->ActiveForm(), opener.get());
}

TEST(FormActivateTest, DoesNotRunWhenAMessageBoxItOpenedCloses) {
  auto form = MakeForm();
  auto* button = new forms::TButton(form.get());
  button->SetBounds(10, 10, 80, 30);
  button->OnClick = [](forms::TObject*) { forms::ShowMessage("готово"); };
  form->Show();
  testsupport::PumpFor(kSettle);
  ASSERT_EQ(form->activations, 1);
  // Armed before the click, since the click handler opens the box and does not return until it is
  // closed.
  const auto box = testsupport::CloseNextMessageBox();
  testsupport::ClickButton(button);
  testsupport::PumpFor(kSettle);
  ASSERT_TRUE(box->seen);
  EXPECT_EQ(form->activations, 1);
}

TEST(FormActivateTest, TheFocusReturnsToTheControlThatHadItBeforeAModalWindow) {
  auto opener = MakeForm();
  auto* first = new forms::TButton(opener.get());
  first->SetBounds(10, 10, 80, 30);
  auto* second = new forms::TButton(opener.get());
  second->SetBounds(100, 10, 80, 30);
  auto modal = MakeForm();
  // Never clicked; it gives the modal form a control that can take the focus.
  auto* close = new forms::TButton(modal.get());
  close->SetBounds(10, 10, 80, 30);
  opener->Show();
  // The second button is chosen on purpose: a return that merely focused the first control of the
  // form would fail the checks at the end.
  second->SetFocus();
  testsupport::PumpFor(kSettle);
  ASSERT_TRUE(second->Focused());
  bool openerLostFocus = false;
  testsupport::RunWhileModal(modal.get(), [&] {
    testsupport::PumpFor(kSettle);
    // Recorded while the modal form is up, to show that the focus really moved away and did not
    // just stay where it was.
    openerLostFocus = !second->Focused();
    modal->Close();
  });
  testsupport::PumpFor(kSettle);
  EXPECT_TRUE(openerLostFocus);
  EXPECT_TRUE(second->Focused());
  EXPECT_FALSE(first->Focused());
}

}  // namespace
