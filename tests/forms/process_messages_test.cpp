// ProcessMessages handles every message that waits, a timer that fell due once, and returns
// without waiting for more; HandleMessage waits for the next message or tick.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "forms.h"
#include "forms_driver.h"

namespace {

using std::chrono::milliseconds;

TEST(ProcessMessagesTest, HandlesPostedMessagesAndDueTimers) {
  constexpr int kPosted = 200;
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(20);
  timer->SetEnabled(true);
  int handled = 0;
  for (int i = 0; i < kPosted; ++i) formsdriver::PostToTheLoop([&handled] { ++handled; });
  std::this_thread::sleep_for(milliseconds{60});
  forms::Application()->ProcessMessages();
  EXPECT_EQ(handled, kPosted);
  EXPECT_EQ(ticks, 1) << "a due timer was not handled, or more than once";
}

TEST(ProcessMessagesTest, ReturnsWithoutWaitingWhenNothingIsPending) {
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(1000);
  timer->SetEnabled(true);
  formsdriver::PumpFor(milliseconds{20});
  const auto start = std::chrono::steady_clock::now();
  forms::Application()->ProcessMessages();
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds{200});
}

TEST(HandleMessageTest, WaitsForTheNextTick) {
  constexpr int kCallLimit = 1000;
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  int ticks = 0;
  timer->OnTimer = [&](forms::TObject*) { ++ticks; };
  timer->SetInterval(30);
  timer->SetEnabled(true);
  // Each call handles what waits, or waits for something; a bounded number reaches the tick.
  for (int call = 0; call < kCallLimit && ticks == 0; ++call) {
    forms::Application()->HandleMessage();
  }
  EXPECT_EQ(ticks, 1);
}

}  // namespace
