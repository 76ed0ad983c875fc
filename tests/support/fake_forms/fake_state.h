// What the fake window system keeps between calls (private to the fake backend).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "fake_desktop.h"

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
