/*
 * Covers modal forms and the closing of the main form. RunWhileModal shows a form modally, runs a
 * callback inside its loop and returns the modal result, so the callbacks must end the loop
 * themselves, and state seen during it is copied into locals and checked afterwards. The fixture
 * provides a visible opener with a counting button and a hidden form to show over it. The main
 * form tests run the application's own loop instead, with a guard timer against hanging.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;
using formstest::TestForm;
using std::chrono::milliseconds;

constexpr milliseconds kSettle{100};

// An opener with a counting button, and a form to show modally over it.
class FormModalTest : public testing::Test {
 protected:
  // Only the opener is shown. The modal form must stay hidden here, because ShowModal refuses a
  // form that is already visible.
  FormModalTest() : opener_(MakeForm()), modal_(MakeForm()) {
    button_ = new forms::TButton(opener_.get());
    button_->SetBounds(10, 10, 80, 30);
    button_->OnClick = [this](forms::TObject*) { ++clicks_; };
    opener_->Show();
    testsupport::PumpFor(kSettle);
  }

  std::unique_ptr<TestForm> opener_;
  std::unique_ptr<TestForm> modal_;
  // A plain pointer to a child of the opener; the fixture does not delete it.
  forms::TButton* button_ = nullptr;
  int clicks_ = 0;
};

struct EndCase {
  const char* name;
  std::function<void(forms::TForm&)> end;
  int expectedResult;
};

// Uses WithParamInterface because FormModalTest already derives from testing::Test, and
// TestWithParam would bring in that base a second time.
class FormModalEndTest : public FormModalTest, public testing::WithParamInterface<EndCase> {};

TEST_P(FormModalEndTest, EndsTheModalLoopAndHidesTheForm) {
  bool shownWhileModal = false;
  const int result = testsupport::RunWhileModal(modal_.get(), [&] {
    shownWhileModal = modal_->Visible();
    GetParam().end(*modal_);
  });
  EXPECT_TRUE(shownWhileModal);
  EXPECT_EQ(result, GetParam().expectedResult);
  EXPECT_FALSE(modal_->Visible());
  EXPECT_FALSE(modal_->Modal());
}

// Close and the window's close box both count as cancelling. A modal result set directly ends the
// loop too and is returned unchanged.
INSTANTIATE_TEST_SUITE_P(
    Form, FormModalEndTest,
    testing::Values(EndCase{"Close", [](forms::TForm& f) { f.Close(); }, forms::mrCancel},
                    EndCase{"CloseBox", [](forms::TForm& f) { f.Widget()->close(); },
                            forms::mrCancel},
                    EndCase{"ModalResult", [](forms::TForm& f) { f.SetModalResult(forms::mrOk); },
                            forms::mrOk}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(FormModalTest, OtherFormsTakeNoInputWhileAFormIsModal) {
  bool openerEnabled = true;
  bool buttonFlag = false;
  testsupport::RunWhileModal(modal_.get(), [&] {
    openerEnabled = opener_->Widget()->isEnabled();
    buttonFlag = button_->Enabled();
    // Tries the mouse, the keyboard and a call of Click from code. None of them may reach the
    // handler, so the count stays at 0 until the click after the loop makes it 1.
    testsupport::ClickButton(button_);
    testsupport::PressKey(button_->Widget(), Qt::Key_Space);
    button_->Click();
    modal_->Close();
  });
  EXPECT_TRUE(openerEnabled) << "the opener was disabled, which greys it out";
  EXPECT_TRUE(buttonFlag) << "the control's own Enabled flag changed";
  EXPECT_EQ(clicks_, 0);
  testsupport::ClickButton(button_);
  EXPECT_EQ(clicks_, 1) << "the opener did not take input again";
}

// The counters behind the About window stay readable: the opener is drawn exactly as before,
// its own disabled controls still drawn disabled.
TEST_F(FormModalTest, OtherFormsLookAsTheyDoWhileAFormIsModal) {
  auto* counter = new forms::TEdit(opener_.get());
  counter->SetBounds(100, 10, 80, 24);
  counter->SetReadOnly(true);
  counter->SetText("1234");
  auto* disabledButton = new forms::TButton(opener_.get());
  disabledButton->SetBounds(100, 50, 80, 30);
  disabledButton->SetCaption("Стоп");
  disabledButton->SetEnabled(false);
  // Same caption as the disabled button, so that the two pictures differ by the enabled state and
  // not by the text.
  button_->SetCaption("Стоп");
  testsupport::PumpFor(kSettle);
  // The reference pictures are taken after the events have settled, so late repaints do not show
  // up as differences.
  const QImage counterBefore = counter->Widget()->grab().toImage();
  const QImage buttonBefore = button_->Widget()->grab().toImage();
  const QImage disabledBefore = disabledButton->Widget()->grab().toImage();
  QImage counterDuring;
  QImage buttonDuring;
  QImage disabledDuring;
  bool counterDrawnEnabled = false;
  testsupport::RunWhileModal(modal_.get(), [&] {
    counterDrawnEnabled = counter->Widget()->isEnabled();
    counterDuring = counter->Widget()->grab().toImage();
    buttonDuring = button_->Widget()->grab().toImage();
    disabledDuring = disabledButton->Widget()->grab().toImage();
    modal_->Close();
  });
  EXPECT_TRUE(counterDrawnEnabled);
  EXPECT_EQ(counterDuring, counterBefore) << "the counter changed its look";
  EXPECT_EQ(buttonDuring, buttonBefore) << "the button changed its look";
  EXPECT_EQ(disabledDuring, disabledBefore);
  // Checks the method itself: if disabled buttons looked like enabled ones, the comparisons above
  // could not notice an opener drawn as disabled.
  EXPECT_NE(disabledBefore, buttonBefore) << "a disabled button looks like an enabled one";
}

TEST_F(FormModalTest, RestoresExactlyTheEnabledStateOfEveryOtherForm) {
  auto* disabledButton = new forms::TButton(opener_.get());
  disabledButton->SetBounds(100, 10, 80, 30);
  disabledButton->SetEnabled(false);
  // Disabled before the modal loop starts, so a restore that simply enabled every other form would
  // be caught here, as it would be with the disabled button.
  auto disabledForm = MakeForm();
  disabledForm->SetEnabled(false);
  testsupport::RunWhileModal(modal_.get(), [&] { modal_->Close(); });
  EXPECT_TRUE(opener_->Widget()->isEnabled());
  EXPECT_TRUE(button_->Widget()->isEnabled());
  EXPECT_FALSE(disabledButton->Widget()->isEnabled());
  EXPECT_FALSE(disabledForm->Widget()->isEnabled());
}

// Close requests that arrive while a handler of the modal form still runs its own loop.
struct CloseDuringHandlerCase {
  const char* name;
  bool byCloseBox;  // otherwise the handler itself calls Close
};

class FormModalCloseDuringHandlerTest : public FormModalTest,
                                        public testing::WithParamInterface<CloseDuringHandlerCase> {
};

// The handler runs its own message loop for 300 ms while a close request is pending. The form must
// stay visible and modal all that time, and close with mrCancel once the handler is done.
TEST_P(FormModalCloseDuringHandlerTest, ClosesOnlyAfterTheHandlerHasReturned) {
  constexpr milliseconds kHandlerRuns{300};
  auto* run = new forms::TButton(modal_.get());
  run->SetBounds(10, 10, 80, 30);
  bool stayedOpen = true;
  bool handlerReturned = false;
  run->OnClick = [&](forms::TObject*) {
    if (GetParam().byCloseBox) {
      // Fires 50 ms into the 300 ms run, so the close event is delivered by the handler's own
      // ProcessMessages calls.
      QTimer::singleShot(milliseconds{50}, modal_->Widget(), [this] { modal_->Widget()->close(); });
    } else {
      modal_->Close();
    }
    const auto until = std::chrono::steady_clock::now() + kHandlerRuns;
    while (std::chrono::steady_clock::now() < until) {
      forms::Application()->ProcessMessages();
      // Once false, this stays false, so a form that vanished for only one pass is still noticed.
      stayedOpen = stayedOpen && modal_->Visible() && modal_->Modal();
    }
    handlerReturned = true;
  };
  bool closedBeforeReturn = false;
  const int result = testsupport::RunWhileModal(modal_.get(), [&] {
    // No close call follows the click, so the mrCancel result has to come from the request made
    // while the handler ran.
    testsupport::ClickButton(run);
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
  testsupport::RunWhileModal(modal_.get(), [&] {
    // Three ticks need about 60 ms; the 2000 ms limit only leaves room for a slow machine.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ticks >= 3; }, milliseconds{2000}));
    modal_->Close();
  });
  EXPECT_GE(ticks, 3);
}

TEST_F(FormModalTest, AVisibleFormIsNotShownModally) {
  modal_->Show();
  // Returns mrNone at once without entering a loop, so no callback is needed to end it, and the
  // opener stays enabled.
  EXPECT_EQ(modal_->ShowModal(), forms::mrNone);
  EXPECT_FALSE(modal_->Modal());
  EXPECT_TRUE(opener_->Widget()->isEnabled());
}

TEST_F(FormModalTest, CloseOnAFormShownWithoutShowModalHidesIt) {
  modal_->Show();
  modal_->Close();
  EXPECT_FALSE(modal_->Visible());
}

// The main form: closing it ends the application's run.
struct MainCloseCase {
  const char* name;
  std::function<void(forms::TForm&)> close;
};

class MainFormCloseTest : public testing::TestWithParam<MainCloseCase> {
 protected:
  // Runs after the test body, when the local main form is already destroyed, and leaves no main
  // form set for later tests.
  ~MainFormCloseTest() override { forms::Application()->SetMainForm(nullptr); }
};

TEST_P(MainFormCloseTest, EndsRun) {
  auto mainForm = MakeForm();
  forms::Application()->SetMainForm(mainForm.get());
  bool endedByGuard = false;
  // Run blocks, so the close is scheduled beforehand and happens 50 ms into the loop.
  QTimer::singleShot(milliseconds{50}, mainForm->Widget(), [&] { GetParam().close(*mainForm); });
  QTimer guard;
  guard.setSingleShot(true);
  // Ends Run after 5000 ms if the close did not. The flag is what tells the two endings apart,
  // since Run returns in both cases.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    endedByGuard = true;
    forms::Application()->Terminate();
  });
  guard.start(milliseconds{5000});
  forms::Application()->Run();
  EXPECT_FALSE(endedByGuard);
  EXPECT_EQ(mainForm->activations, 1) << "Run activates the main form once";
}

INSTANTIATE_TEST_SUITE_P(
    Form, MainFormCloseTest,
    testing::Values(MainCloseCase{"Close", [](forms::TForm& f) { f.Close(); }},
                    MainCloseCase{"CloseBox", [](forms::TForm& f) { f.Widget()->close(); }}),
    [](const testing::TestParamInfo<MainCloseCase>& info) { return info.param.name; });

}  // namespace
