// ShowModal on Win32: the forms behind the modal one are disabled as windows, which the system
// does not draw greyed out, while their controls keep their own state; timers go on inside the
// system's own loops. The rules that hold on every backend are in tests/forms/form_modal_test.cpp.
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

TEST_F(ModalTest, OnlyTheOtherFormsWindowsAreDisabled) {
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
