// A TTimer handler that throws, on the Qt backend: the message box shows the error and the
// timer keeps its ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "forms.h"
#include "qt_events.h"
#include "qt_modal.h"

namespace {

TEST(TimerExceptionTest, AnExceptionInTheHandlerIsShownAndTheTimerGoesOn) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) {
    ++ticks;
    if (ticks == 1) throw forms::Exception("сбой таймера");
  };
  const auto box = testsupport::CloseNextMessageBox();
  timer->SetInterval(30);
  timer->SetEnabled(true);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return ticks >= 3; }, std::chrono::milliseconds{3000}));
  EXPECT_TRUE(box->seen);
  EXPECT_EQ(box->text, "сбой таймера");
  EXPECT_TRUE(box->errorIcon);
}

}  // namespace
