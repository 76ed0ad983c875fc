// ShowMessage: the box belongs to the active form, and when it closes the focus goes where the
// handler that showed it puts it, without a new activation of the form.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBoxLimit{5000};
constexpr unsigned kLookInterval = 20;

TEST(MessageBoxTest, BelongsToTheActiveFormAndLeavesTheFocusWhereTheHandlerPutsIt) {
  auto form = formstest::MakeForm();
  auto* start = new forms::TButton(form.get());
  start->SetBounds(8, 8, 75, 25);
  start->SetTabOrder(0);
  auto* weight = new forms::TEdit(form.get());
  weight->SetBounds(8, 48, 105, 25);
  weight->SetTabOrder(1);
  form->Show();
  ASSERT_TRUE(formsdriver::WaitUntil(
      [&] { return forms::Application()->ActiveForm() == form.get(); }, kBoxLimit));
  start->SetFocus();
  ASSERT_TRUE(formsdriver::WaitUntil([&] { return start->Focused(); }, kBoxLimit));
  const int activations = form->activations;

  // The box runs its own loop; a timer looks at it from there and presses OK.
  forms::TComponent owner(nullptr);
  auto* look = new forms::TTimer(&owner);
  bool seen = false;
  bool owned = false;
  const auto started = std::chrono::steady_clock::now();
  look->OnTimer = [&](forms::TObject*) {
    if (std::chrono::steady_clock::now() - started > kBoxLimit) look->SetEnabled(false);
    owned = formsdriver::MessageBoxOwnedBy(form.get());
    if (!formsdriver::PressOkInMessageBox()) return;
    seen = true;
    look->SetEnabled(false);
  };
  look->SetInterval(kLookInterval);
  look->SetEnabled(true);
  forms::ShowMessage("Невозможно открыть порт");
  look->SetEnabled(false);
  weight->SetFocus();

  ASSERT_TRUE(seen) << "no message box was shown";
  EXPECT_TRUE(owned) << "the box does not belong to the form";
  EXPECT_TRUE(formsdriver::WaitUntil([&] { return weight->Focused(); }, kBoxLimit))
      << "the focus did not come back to the form";
  EXPECT_TRUE(
      formsdriver::WaitUntil([&] { return formsdriver::HoldsTheKeyboard(form.get()); }, kBoxLimit))
      << "the window system gives the keyboard to another window";
  formsdriver::PumpFor(milliseconds{50});
  EXPECT_TRUE(weight->Focused());
  EXPECT_EQ(form->activations, activations) << "the box's closing activated the form anew";
}

}  // namespace
