// A TTimer handler that throws: the error box shows the error and the timer keeps its ticks.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"
#include "forms_driver.h"
#include "forms_modal.h"

namespace {

TEST(TimerExceptionTest, AnExceptionInTheHandlerIsShownAndTheTimerGoesOn) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) {
    ++ticks;
    if (ticks == 1) throw forms::Exception("сбой таймера");
  };
  timer->SetInterval(30);
  timer->SetEnabled(true);
  bool wentOn = false;
  const auto box = formsdriver::CloseMessageBoxDuring([&] {
    wentOn = formsdriver::WaitUntil([&] { return ticks >= 3; }, std::chrono::milliseconds{3000});
  });
  ASSERT_TRUE(box.has_value()) << "no error box was shown";
  EXPECT_TRUE(wentOn) << "the timer stopped after the exception";
  EXPECT_EQ(box->text, "сбой таймера");
  EXPECT_TRUE(box->errorIcon);
}

}  // namespace
