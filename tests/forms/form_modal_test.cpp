// ShowModal: a nested loop that only a Close, the close box or a modal result ends; meanwhile
// the other forms take no input but keep their looks and their timers, and afterwards each has
// exactly its own enabled state back. Close on the main form ends the application's run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "forms_modal.h"
#include "test_form.h"

namespace {

using formsdriver::Key;
using formstest::MakeForm;
using formstest::TestForm;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{100};
// An upper limit for the wait, not a fixed delay: WaitUntil takes the condition as well, and its
// result tells whether the condition was met.
constexpr milliseconds kActivationLimit{5000};

// The main form with a counting button and a read-only counter, and a form to show modally.
class FormModalTest : public testing::Test {
 protected:
  // The opener is shown and active before each test body starts, while modal_ is only made:
  // ShowModal on a form that is already visible returns mrNone without running a loop. The wait
  // uses EXPECT because the ASSERT macros return from the function, which a constructor does not
  // allow.
  FormModalTest() : opener_(MakeForm()), modal_(MakeForm()) {
    forms::Application()->SetMainForm(opener_.get());
    button_ = new forms::TButton(opener_.get());
    button_->SetBounds(10, 10, 80, 30);
    button_->SetTabOrder(0);
    button_->OnClick = [this](forms::TObject*) { ++clicks_; };
    counter_ = new forms::TEdit(opener_.get());
    counter_->SetBounds(100, 10, 80, 24);
    counter_->SetReadOnly(true);
    counter_->SetText("1234");
    opener_->Show();
    EXPECT_TRUE(formsdriver::WaitUntil(
        [this] { return forms::Application()->ActiveForm() == opener_.get(); }, kActivationLimit));
    formsdriver::PumpFor(kSettle);
  }
  // The body of the destructor runs before the members are destroyed, so the application lets go
  // of the main form while opener_ still exists.
  ~FormModalTest() override { forms::Application()->SetMainForm(nullptr); }

  std::unique_ptr<TestForm> opener_;
  std::unique_ptr<TestForm> modal_;
  // These point to controls made inside opener_ and must not be used once it is gone; the fixture
  // does not delete them itself.
  forms::TButton* button_ = nullptr;
  forms::TEdit* counter_ = nullptr;
  int clicks_ = 0;
};

struct EndCase {
  const char* name;
  // Runs inside the modal loop with the modal form as its argument, and must cause the loop to
  // end: the test adds no Close of its own.
  std::function<void(forms::TForm&)> end;
  int expectedResult;
};

// FormModalTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FormModalEndTest : public FormModalTest, public testing::WithParamInterface<EndCase> {};

TEST_P(FormModalEndTest, EndsTheModalLoopAndHidesTheForm) {
  bool shownWhileModal = false;
  const int result = formsdriver::RunWhileModal(modal_.get(), [&] {
    shownWhileModal = modal_->Visible();
    GetParam().end(*modal_);
  });
  EXPECT_TRUE(shownWhileModal);
  EXPECT_EQ(result, GetParam().expectedResult);
  EXPECT_FALSE(modal_->Visible());
  EXPECT_FALSE(modal_->Modal());
  // opener_ is the main form and modal_ is not, so closing modal_ may end its own loop but not the
  // application's run.
  EXPECT_FALSE(forms::Application()->Terminated()) << "the end of a modal loop ended the run";
}

// Close and the close box both give mrCancel. Setting a modal result ends the loop without any
// call to Close, and that value is what comes back.
INSTANTIATE_TEST_SUITE_P(
    Form, FormModalEndTest,
    testing::Values(EndCase{"Close", [](forms::TForm& f) { f.Close(); }, forms::mrCancel},
                    EndCase{"CloseBox", [](forms::TForm& f) { formsdriver::PressCloseBox(&f); },
                            forms::mrCancel},
                    EndCase{"ModalResult", [](forms::TForm& f) { f.SetModalResult(forms::mrOk); },
                            forms::mrOk}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// The mouse, the keyboard and Click() alike: the counters behind the About window stay
// readable, yet nothing behind it can start a test.
TEST_F(FormModalTest, OtherFormsTakeNoInputButKeepTheirLooks) {
  // The button has the focus before the form is blocked, so the Space key below is aimed at a
  // control that was ready to take it.
  button_->SetFocus();
  formsdriver::PumpFor(kSettle);
  bool buttonFlag = false;
  bool buttonDrawnEnabled = false;
  bool counterDrawnEnabled = false;
  bool modalVisible = false;
  formsdriver::RunWhileModal(modal_.get(), [&] {
    // Enabled is the control's own flag and ShownEnabled is what the backend shows. Both are
    // recorded during the loop and checked after it, because blocking must change neither.
    buttonFlag = button_->Enabled();
    buttonDrawnEnabled = formsdriver::ShownEnabled(button_);
    counterDrawnEnabled = formsdriver::ShownEnabled(counter_);
    modalVisible = modal_->Visible();
    formsdriver::Click(button_);
    formsdriver::PressKey(button_, Key::Space);
    // Click called from code is a third path besides the mouse and the keyboard, and it has to be
    // refused as well. Any of the three getting through would raise clicks_ above 0.
    button_->Click();
    modal_->Close();
  });
  EXPECT_TRUE(modalVisible);
  EXPECT_TRUE(buttonFlag) << "the control's own Enabled flag changed";
  EXPECT_TRUE(buttonDrawnEnabled) << "the button is drawn greyed out";
  EXPECT_TRUE(counterDrawnEnabled) << "the counter is drawn greyed out";
  EXPECT_EQ(clicks_, 0) << "a form behind a modal one took a click";
  // Shows that the button works once the loop is over; without this, a button that never reacts
  // would also pass the check for 0 clicks.
  formsdriver::Click(button_);
  EXPECT_EQ(clicks_, 1) << "the opener did not take input again";
}

// What the screen shows of a control: a grid of its pixels, away from its edges.
std::vector<std::optional<forms::TColor>> LookOf(const forms::TControl* control) {
  constexpr int kColumns = 6;
  constexpr int kRows = 3;
  const formsdriver::ShownRect bounds = formsdriver::ShownBounds(control);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  std::vector<std::optional<forms::TColor>> look;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // Dividing by one more than the count keeps the samples off the edges. A control of 80 by 30
      // pixels is read at x 11, 22, 34, 45, 57, 68 and y 7, 15, 22, which gives 18 values row by
      // row.
      look.push_back(formsdriver::ShownPixel(control, width * column / (kColumns + 1),
                                             height * row / (kRows + 1)));
    }
  }
  return look;
}

// The counters behind the About window stay readable: the opener is drawn exactly as before,
// its own disabled controls still drawn disabled.
TEST_F(FormModalTest, OtherFormsLookAsTheyDoWhileAFormIsModal) {
  // Apart, so that the modal form covers nothing of the opener on the screen.
  modal_->SetPosition(500, 300);
  auto* disabledButton = new forms::TButton(opener_.get());
  disabledButton->SetBounds(100, 50, 80, 30);
  disabledButton->SetCaption("Стоп");
  disabledButton->SetEnabled(false);
  // Both buttons get the same caption and have the same size, so the enabled state is what sets
  // their looks apart in the last check.
  button_->SetCaption("Стоп");
  // Lets the new button and the captions be painted before the first reading; otherwise the later
  // reading could differ for that reason alone.
  formsdriver::PumpFor(kSettle);
  const auto counterBefore = LookOf(counter_);
  const auto buttonBefore = LookOf(button_);
  const auto disabledBefore = LookOf(disabledButton);
  std::vector<std::optional<forms::TColor>> counterDuring;
  std::vector<std::optional<forms::TColor>> buttonDuring;
  std::vector<std::optional<forms::TColor>> disabledDuring;
  formsdriver::RunWhileModal(modal_.get(), [&] {
    formsdriver::PumpFor(kSettle);
    counterDuring = LookOf(counter_);
    buttonDuring = LookOf(button_);
    disabledDuring = LookOf(disabledButton);
    modal_->Close();
  });
  // Pixels that cannot be read are empty optionals, and two lists of those compare equal. Without
  // this stop the comparisons below could pass with nothing seen.
  ASSERT_TRUE(counterBefore.front().has_value()) << "the screen could not be read";
  EXPECT_EQ(counterDuring, counterBefore) << "the counter changed its look";
  EXPECT_EQ(buttonDuring, buttonBefore) << "the button changed its look";
  EXPECT_EQ(disabledDuring, disabledBefore);
  // Proves that the grid is fine enough to notice a greyed button, which gives the equalities
  // above their meaning.
  EXPECT_NE(disabledBefore, buttonBefore) << "a disabled button looks like an enabled one";
}

TEST_F(FormModalTest, RestoresExactlyTheEnabledStateOfEveryOtherForm) {
  auto* disabledButton = new forms::TButton(opener_.get());
  disabledButton->SetBounds(100, 50, 80, 30);
  disabledButton->SetEnabled(false);
  // A control and a whole form are disabled before the modal loop starts. Code that simply enabled
  // everything afterwards would turn both on and fail the last two checks.
  auto disabledForm = MakeForm();
  disabledForm->SetEnabled(false);
  formsdriver::RunWhileModal(modal_.get(), [&] { modal_->Close(); });
  EXPECT_TRUE(formsdriver::ShownEnabled(opener_.get()));
  EXPECT_TRUE(formsdriver::ShownEnabled(button_));
  EXPECT_FALSE(formsdriver::ShownEnabled(disabledButton));
  EXPECT_FALSE(formsdriver::ShownEnabled(disabledForm.get()));
}

// Close requests that arrive while a handler of the modal form still runs its own loop.
struct CloseDuringHandlerCase {
  const char* name;
  bool byCloseBox;  // otherwise the handler itself calls Close
};

class FormModalCloseDuringHandlerTest : public FormModalTest,
                                        public testing::WithParamInterface<CloseDuringHandlerCase> {
};

TEST_P(FormModalCloseDuringHandlerTest, ClosesOnlyAfterTheHandlerHasReturned) {
  constexpr milliseconds kHandlerRuns{300};
  // Falls well inside the 300 ms of the handler, so the close box is pressed while the handler's
  // own loop is still running.
  constexpr unsigned kCloseBoxAfterMs = 50;
  auto* run = new forms::TButton(modal_.get());
  run->SetBounds(10, 10, 80, 30);
  forms::TComponent owner(nullptr);
  auto* closeBox = new forms::TTimer(&owner);
  closeBox->SetInterval(kCloseBoxAfterMs);
  closeBox->OnTimer = [&](forms::TObject*) {
    // Stops the timer at its first tick, so that the close box is pressed only once.
    closeBox->SetEnabled(false);
    formsdriver::PressCloseBox(modal_.get());
  };
  bool stayedOpen = true;
  bool handlerReturned = false;
  run->OnClick = [&](forms::TObject*) {
    if (GetParam().byCloseBox) {
      closeBox->SetEnabled(true);
    } else {
      // Called in the middle of the handler: the request has to be kept until the handler returns,
      // as the loop below checks that the form is still visible and modal.
      modal_->Close();
    }
    const auto until = std::chrono::steady_clock::now() + kHandlerRuns;
    while (std::chrono::steady_clock::now() < until) {
      // Delivers the messages that let the close box timer fire during the handler. The flag below
      // latches: one moment of being hidden or not modal leaves it false for good.
      forms::Application()->ProcessMessages();
      stayedOpen = stayedOpen && modal_->Visible() && modal_->Modal();
    }
    handlerReturned = true;
  };
  bool closedBeforeReturn = false;
  const int result = formsdriver::RunWhileModal(modal_.get(), [&] {
    formsdriver::Click(run);
    // False only if OnClick had run to its end when Click came back. The callback does not close
    // the form itself, so the loop ends through the request made during the handler.
    closedBeforeReturn = !handlerReturned;
  });
  EXPECT_FALSE(closedBeforeReturn);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, forms::mrCancel);
  EXPECT_FALSE(modal_->Visible());
}

INSTANTIATE_TEST_SUITE_P(Form, FormModalCloseDuringHandlerTest,
                         testing::Values(CloseDuringHandlerCase{"Close", false},
                                         CloseDuringHandlerCase{"CloseBox", true}),
                         [](const testing::TestParamInfo<CloseDuringHandlerCase>& info) {
                           return info.param.name;
                         });

TEST_F(FormModalTest, TimersOfTheOpenerKeepFiring) {
  auto* timer = new forms::TTimer(opener_.get());
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(20);
  timer->SetEnabled(true);
  int ticksWhileModal = 0;
  formsdriver::RunWhileModal(modal_.get(), [&] {
    // Three ticks need about 60 ms, so the limit of 2000 ms leaves room for a slow machine. The
    // wait runs inside the modal loop, and the form closes even if the ticks fail to come.
    EXPECT_TRUE(formsdriver::WaitUntil([&] { return ticks >= 3; }, milliseconds{2000}));
    ticksWhileModal = ticks;
    modal_->Close();
  });
  EXPECT_GE(ticksWhileModal, 3);
}

TEST_F(FormModalTest, AVisibleFormIsNotShownModally) {
  modal_->Show();
  // The refusal must come back at once: nothing here would close the form, so a loop started by
  // this call would have no end. The opener must not stay blocked either.
  EXPECT_EQ(modal_->ShowModal(), forms::mrNone);
  EXPECT_FALSE(modal_->Modal());
  EXPECT_TRUE(formsdriver::ShownEnabled(opener_.get()));
}

TEST_F(FormModalTest, CloseOnAFormShownWithoutShowModalHidesIt) {
  modal_->Show();
  modal_->Close();
  EXPECT_FALSE(modal_->Visible());
  EXPECT_FALSE(forms::Application()->Terminated());
}

// The main form: closing it ends the application's run.
struct MainCloseCase {
  const char* name;
  std::function<void(forms::TForm&)> close;
};

class MainFormCloseTest : public testing::TestWithParam<MainCloseCase> {
 protected:
  ~MainFormCloseTest() override { forms::Application()->SetMainForm(nullptr); }
};

TEST_P(MainFormCloseTest, EndsRun) {
  constexpr unsigned kCloseAfterMs = 50;
  // Run returns only when the application ends, so this timer calls Terminate if the close did not
  // work. The test then fails through endedByGuard instead of hanging.
  constexpr unsigned kGuardMs = 5000;
  auto mainForm = MakeForm();
  forms::Application()->SetMainForm(mainForm.get());
  forms::TComponent owner(nullptr);
  auto* close = new forms::TTimer(&owner);
  close->SetInterval(kCloseAfterMs);
  close->OnTimer = [&](forms::TObject*) {
    close->SetEnabled(false);
    GetParam().close(*mainForm);
  };
  close->SetEnabled(true);
  bool endedByGuard = false;
  auto* guard = new forms::TTimer(&owner);
  guard->SetInterval(kGuardMs);
  guard->OnTimer = [&](forms::TObject*) {
    guard->SetEnabled(false);
    endedByGuard = true;
    forms::Application()->Terminate();
  };
  guard->SetEnabled(true);
  // Blocks until the run ends, which is why both timers are set up before it. The test does not
  // show the form itself; the one activation checked below comes with Run.
  forms::Application()->Run();
  EXPECT_FALSE(endedByGuard);
  EXPECT_EQ(mainForm->activations, 1) << "Run activates the main form once";
}

INSTANTIATE_TEST_SUITE_P(
    Form, MainFormCloseTest,
    testing::Values(MainCloseCase{"Close", [](forms::TForm& f) { f.Close(); }},
                    MainCloseCase{"CloseBox",
                                  [](forms::TForm& f) { formsdriver::PressCloseBox(&f); }}),
    [](const testing::TestParamInfo<MainCloseCase>& info) { return info.param.name; });

}  // namespace
