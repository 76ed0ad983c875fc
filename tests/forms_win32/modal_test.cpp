// ShowModal as a nested message loop on Win32: the other forms take no input but keep their
// looks, OnActivate runs once per showing and not on the return, Close ends only the loop.
#include <gtest/gtest.h>

#include <chrono>

#include "message_loop.h"
#include "native_window.h"
#include "test_form.h"
#include "win32_events.h"

namespace {

using formstest::MakeForm;
using std::chrono::milliseconds;

class ModalTest : public testing::Test {
 protected:
  ModalTest() : opener_(MakeForm()), modal_(MakeForm()) {
    forms::Application()->SetMainForm(opener_.get());
    counter_ = new forms::TEdit(opener_.get());
    counter_->SetBounds(10, 10, 80, 24);
    counter_->SetReadOnly(true);
    opener_->Show();
    EXPECT_TRUE(win32test::PumpUntilActive(opener_.get()));
  }
  ~ModalTest() override { forms::Application()->SetMainForm(nullptr); }

  // Runs check while the modal form is shown, then closes it from the loop.
  void ShowModalAndThen(std::function<void()> check) {
    forms::TComponent owner(nullptr);
    auto* closer = new forms::TTimer(&owner);
    closer->SetInterval(100);
    closer->OnTimer = [&](forms::TObject*) {
      closer->SetEnabled(false);
      check();
      modal_->Close();
    };
    closer->SetEnabled(true);
    modal_->ShowModal();
  }

  std::unique_ptr<formstest::TestForm> opener_;
  std::unique_ptr<formstest::TestForm> modal_;
  forms::TEdit* counter_;
};

TEST_F(ModalTest, OtherFormsTakeNoInputButKeepTheirLooks) {
  bool openerEnabled = true;
  bool counterEnabled = false;
  bool modalVisible = false;
  ShowModalAndThen([&] {
    openerEnabled = IsWindowEnabled(win32test::HandleOf(opener_.get())) != FALSE;
    counterEnabled = IsWindowEnabled(win32test::HandleOf(counter_)) != FALSE;
    modalVisible = IsWindowVisible(win32test::HandleOf(modal_.get())) != FALSE;
  });
  EXPECT_FALSE(openerEnabled) << "the opener must take no input";
  EXPECT_TRUE(counterEnabled) << "its controls are not drawn greyed out";
  EXPECT_TRUE(modalVisible);
  EXPECT_TRUE(IsWindowEnabled(win32test::HandleOf(opener_.get())));
  EXPECT_FALSE(modal_->Visible());
  EXPECT_FALSE(forms::Application()->Terminated()) << "Close on a modal form ends only its loop";
}

// Click() on a button behind the modal form is refused as a click of the mouse would be.
TEST_F(ModalTest, ButtonsBehindTheModalFormTakeNoClickCalls) {
  auto* button = new forms::TButton(opener_.get());
  button->SetBounds(10, 40, 80, 30);
  int clicks = 0;
  button->OnClick = [&](forms::TObject*) { ++clicks; };
  ShowModalAndThen([&] { button->Click(); });
  EXPECT_EQ(clicks, 0) << "a form behind a modal one took a click";
  button->Click();
  EXPECT_EQ(clicks, 1) << "the opener did not take input again";
}

TEST_F(ModalTest, ActivatesOncePerShowingAndNotOnTheReturn) {
  forms::Application()->Activate(opener_.get());
  const int openerBefore = opener_->activations;
  for (int showing = 1; showing <= 2; ++showing) {
    ShowModalAndThen([] {});
    // The activation that the window system reports after the showing counts no second time.
    win32test::PumpFor(milliseconds{100});
    EXPECT_EQ(modal_->activations, showing);
    EXPECT_EQ(modal_->shows, showing);
  }
  EXPECT_EQ(opener_->activations, openerBefore) << "the return to the opener is no activation";
  EXPECT_EQ(forms::Application()->ActiveForm(), opener_.get());
}

TEST_F(ModalTest, TimersGoOnWhileTheModalLoopRuns) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(10);
  timer->SetEnabled(true);
  ShowModalAndThen([] {});
  EXPECT_GE(ticks, 3);
}

TEST_F(ModalTest, TimersGoOnInsideTheSystemsOwnLoops) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(10);
  timer->SetEnabled(true);
  // A message loop of the system's, as a message box runs one: only window messages.
  const forms::detail::ForeignLoopScope scope;
  const auto end = std::chrono::steady_clock::now() + milliseconds{200};
  MSG message{};
  while (std::chrono::steady_clock::now() < end) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      Sleep(1);
    }
  }
  EXPECT_GE(ticks, 3);
}

}  // namespace
