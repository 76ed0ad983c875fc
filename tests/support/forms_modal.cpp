/*
 * Each helper here calls blocking code, such as a modal form or a message box, and lets timers act
 * from the message loop that this code runs. The timers and the locals their handlers capture live
 * on the helper's stack, so they serve only until the blocking call returns. RunWhileModal passes
 * ShowModal to RunWhenModal as the opening step.
 */
#include "forms_modal.h"

#include <gtest/gtest.h>

#include "forms.h"

namespace formsdriver {
namespace {

constexpr unsigned kLookIntervalMs = 5;

using Clock = std::chrono::steady_clock;

unsigned Milliseconds(std::chrono::seconds duration) {
  return static_cast<unsigned>(std::chrono::milliseconds{duration}.count());
}

}  // namespace

std::optional<MessageBoxView> CloseMessageBoxDuring(const std::function<void()>& action) {
  forms::TComponent owner(nullptr);
  auto* look = new forms::TTimer(&owner);
  std::optional<MessageBoxView> seen;
  const auto deadline = Clock::now() + kModalLimit;
  look->OnTimer = [&](forms::TObject*) {
    // Past the deadline the timer is switched off, yet this tick still looks one last time.
    if (Clock::now() > deadline) look->SetEnabled(false);
    std::optional<MessageBoxView> shown = ShownMessageBox();
    // When no OK could be pressed, seen stays empty and the next tick tries again.
    if (!shown || !PressOkInMessageBox()) return;
    seen = std::move(shown);
    look->SetEnabled(false);
  };
  look->SetInterval(kLookIntervalMs);
  look->SetEnabled(true);
  action();
  return seen;
}

bool RunWhenModal(forms::TForm* form, const std::function<void()>& open,
                  const std::function<void()>& work) {
  forms::TComponent owner(nullptr);
  auto* look = new forms::TTimer(&owner);
  bool done = false;
  const auto deadline = Clock::now() + kModalLimit;
  look->OnTimer = [&](forms::TObject*) {
    if (Clock::now() > deadline) look->SetEnabled(false);
    if (!form->Modal()) return;
    // Stopped before work runs: work may handle messages itself, and another tick would then start
    // it a second time.
    look->SetEnabled(false);
    work();
    done = true;
  };
  look->SetInterval(kLookIntervalMs);
  look->SetEnabled(true);
  // A safety net: a test whose work does not end the modal loop fails instead of hanging.
  auto* guard = new forms::TTimer(&owner);
  guard->OnTimer = [&](forms::TObject*) {
    guard->SetEnabled(false);
    if (!form->Modal()) return;
    ADD_FAILURE() << "the form was still modal after the limit";
    form->Close();
  };
  // 2 * 5000 = 10000 ms, so the guard fires well after the last look.
  guard->SetInterval(2 * Milliseconds(kModalLimit));
  guard->SetEnabled(true);
  open();
  return done;
}

int RunWhileModal(forms::TForm* form, const std::function<void()>& work) {
  int result = forms::mrNone;
  const bool ran = RunWhenModal(
      form, [form, &result] { result = form->ShowModal(); }, work);
  EXPECT_TRUE(ran) << "the work did not run while the form was modal";
  return result;
}

}  // namespace formsdriver
