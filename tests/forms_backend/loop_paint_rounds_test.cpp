// The application's loop under Win32: a counter changed at every tick of a 1 ms timer is painted
// at most once a display frame, and shows its last value once the changes stop.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "forms.h"
#include "native_window.h"
#include "paint_counter.h"
#include "test_form.h"
#include "win32_api.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kRun{400};
// Far above the 60 Hz of a display: the bound must hold on any refresh rate but a faster one
// than that, and far below the one paint a tick of the loop without rounds.
constexpr milliseconds kShortestFrame{8};
constexpr int kSpareRounds = 3;
constexpr int kLastCalls = 100000;

std::wstring ShownText(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return text;
}

TEST(LoopPaintRoundsTest, AFastCounterIsPaintedAtMostOnceAFrameAndEndsOnItsLastValue) {
  auto form = formstest::MakeForm();
  auto* counter = new forms::TEdit(form.get());
  counter->SetReadOnly(true);
  counter->SetBounds(10, 10, 120, 24);
  form->Show();
  HWND counted = counter->Widget()->Handle();
  formstest::PaintCounter paints(counted);
  ASSERT_TRUE(paints.Hooked());

  int value = 0;
  forms::TComponent owner(nullptr);
  auto* timer = new forms::TTimer(&owner);
  timer->SetInterval(1);
  timer->OnTimer = [&](forms::TObject*) { counter->SetText(std::to_string(++value)); };
  paints.Reset();
  timer->SetEnabled(true);
  const auto began = Clock::now();
  while (Clock::now() - began < kRun) forms::Application()->HandleMessage();
  timer->SetEnabled(false);
  const auto ran = Clock::now() - began;
  // The last round paints the last value: the loop waits for it no longer than a frame.
  for (int call = 0; call < kLastCalls && ShownText(counted) != std::to_wstring(value); ++call) {
    forms::Application()->HandleMessage();
  }
  const int painted = paints.Paints();

  const auto mostRounds = static_cast<int>(ran / kShortestFrame) + kSpareRounds;
  EXPECT_GT(value, mostRounds) << "the timer ticked too rarely to tell rounds from ticks";
  EXPECT_GE(painted, 1);
  EXPECT_LE(painted, mostRounds) << value << " changes";
  EXPECT_EQ(ShownText(counted), std::to_wstring(value));
}

}  // namespace
