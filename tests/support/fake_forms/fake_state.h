// What the fake window system keeps between calls (private to the fake backend).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "fake_desktop.h"

namespace forms {
class TForm;
}

namespace fakeforms {

struct QueuedWork {
  NativeWidget* target = nullptr;
  std::function<void()> work;
};

struct State {
  // Far from the clock's epoch, so that a time point before the first start is not negative.
  Clock::time_point now{std::chrono::hours{1}};
  std::vector<NativeWidget*> windows;
  NativeWidget* activeWindow = nullptr;
  std::deque<QueuedWork> queue;
  std::vector<FakeTimerBackend*> timers;
  std::optional<MessageBox> messageBox;
  bool woken = false;
};

State& Fake();

}  // namespace fakeforms

namespace forms::detail {

// A form lets its window class see its notifications; the fake window system sends them here.
class FormWindow {
 public:
  static void Activated(TForm* form);
  static void Shown(TForm* form);
  static void CloseRequested(TForm* form);
};

}  // namespace forms::detail

namespace fakeforms {
using WindowEvents = forms::detail::FormWindow;
}  // namespace fakeforms
