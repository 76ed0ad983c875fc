// Activation and modal showing on the fake backend: OnActivate runs when the focus comes from
// no form or another one, and once per ShowModal; not on the return from a modal window nor
// from another program. ShowModal keeps the other forms' input away, ends on Close or a modal
// result, and gives the focus back to the control that had it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "fake_desktop.h"
#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{20};
constexpr unsigned kInsideModal = 10;  // ms after ShowModal began

// Runs work from the modal form's own loop, once, kInsideModal after it was shown.
class InsideModal {
 public:
  explicit InsideModal(std::function<void()> work)
      : owner_(nullptr), timer_(new forms::TTimer(&owner_)) {
    timer_->OnTimer = [this, work = std::move(work)](forms::TObject*) {
      timer_->SetEnabled(false);
      work();
    };
    timer_->SetInterval(kInsideModal);
    timer_->SetEnabled(true);
  }

 private:
  forms::TComponent owner_;
  forms::TTimer* timer_;
};

TEST(FormActivationTest, ShowActivatesOnceWhenNoFormWasActive) {
  auto form = MakeForm();
  form->Show();
  form->Show();
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(form->activations, 1);
  EXPECT_EQ(form->shows, 1);
  EXPECT_EQ(forms::Application()->ActiveForm(), form.get());
}

TEST(FormActivationTest, RunsWhenTheFocusComesFromAnotherForm) {
  auto first = MakeForm();
  auto second = MakeForm();
  first->Show();
  second->Show();
  formsdriver::PumpFor(kSettle);
  ASSERT_EQ(forms::Application()->ActiveForm(), second.get());
  fakeforms::RequestActivation(first->Widget());
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(first->activations, 2);
  EXPECT_EQ(second->activations, 1);
}

TEST(FormActivationTest, DoesNotRunOnTheReturnFromAnotherProgram) {
  auto form = MakeForm();
  form->Show();
  formsdriver::PumpFor(kSettle);
  fakeforms::Deactivate(form->Widget());
  fakeforms::RequestActivation(form->Widget());
  formsdriver::PumpFor(kSettle);
  ASSERT_EQ(fakeforms::ActiveWindow(), form->Widget());
  EXPECT_EQ(form->activations, 1);
}

TEST(FormActivationTest, ShowModalActivatesOnceEachTimeAfterShowing) {
  auto opener = MakeForm();
  auto modal = MakeForm();
  std::string events;
  modal->OnShow = [&](forms::TObject*) { events += "show;"; };
  modal->OnActivate = [&](forms::TObject*) { events += "activate;"; };
  opener->Show();
  formsdriver::PumpFor(kSettle);
  for (int showing = 0; showing < 2; ++showing) {
    const InsideModal close([&] { modal->Close(); });
    EXPECT_EQ(modal->ShowModal(), forms::mrCancel);
  }
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(events, "show;activate;show;activate;");
  EXPECT_EQ(opener->activations, 1) << "the return from a modal window activated the opener";
  EXPECT_EQ(forms::Application()->ActiveForm(), opener.get());
  EXPECT_FALSE(modal->Visible());
}

TEST(FormActivationTest, ShowModalKeepsTheOtherFormsInputAwayAndGivesTheFocusBack) {
  auto opener = MakeForm();
  auto* start = new forms::TButton(opener.get());
  start->SetBounds(8, 8, 75, 25);
  auto* about = new forms::TButton(opener.get());
  about->SetBounds(8, 40, 75, 25);
  int clicks = 0;
  start->OnClick = [&](forms::TObject*) { ++clicks; };
  about->OnClick = [&](forms::TObject*) { ++clicks; };
  auto modal = MakeForm();
  opener->Show();
  about->SetFocus();
  formsdriver::PumpFor(kSettle);
  bool blocked = false;
  const InsideModal look([&] {
    blocked = (opener->Widget()->inputBlocks > 0);
    // The key goes to the opener's focused control, which the block keeps it from.
    formsdriver::PressKey(start, formsdriver::Key::Space);
    modal->SetModalResult(forms::mrOk);
  });
  EXPECT_EQ(modal->ShowModal(), forms::mrOk);
  formsdriver::PumpFor(kSettle);
  EXPECT_TRUE(blocked);
  EXPECT_EQ(clicks, 0) << "a key reached the form behind the modal one";
  EXPECT_FALSE((opener->Widget()->inputBlocks > 0));
  EXPECT_TRUE(about->Focused()) << "the focus did not come back to where it was";
}

TEST(FormActivationTest, ShowModalLeavesAVisibleFormAlone) {
  auto form = MakeForm();
  form->Show();
  formsdriver::PumpFor(kSettle);
  EXPECT_EQ(form->ShowModal(), forms::mrNone);
  EXPECT_FALSE(form->Modal());
}

}  // namespace
