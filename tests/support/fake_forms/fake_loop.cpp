// The fake message loop: queued messages, posted timer work and due ticks on the fake clock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "fake_desktop.h"
#include "fake_state.h"
#include "fake_timer.h"

namespace fakeforms {
namespace {

// A loop that keeps finding work at one instant of the clock has gone round in circles.
constexpr int kMaxPassesAtOneInstant = 10'000;
constexpr int kMaxStepsOfAPump = 1'000'000;
// How long one wait inside a message box may move the clock without a message.
constexpr Clock::duration kLongestBoxWait = std::chrono::seconds{1};

// The earliest deadline among the running timers.
std::optional<Clock::time_point> NextDeadline() {
  std::optional<Clock::time_point> earliest;
  for (const FakeTimerBackend* timer : Fake().timers) {
    const std::optional<Clock::time_point> deadline = timer->Deadline();
    if (deadline && (!earliest || *deadline < *earliest)) earliest = deadline;
  }
  return earliest;
}

bool AnyPosted() {
  return std::any_of(Fake().timers.begin(), Fake().timers.end(),
                     [](const FakeTimerBackend* timer) { return timer->HasPosted(); });
}

// One of each: the first posted work, then the earliest due tick. True when one ran.
bool RunTimerWork() {
  for (FakeTimerBackend* timer : Fake().timers) {
    if (timer->RunPosted()) return true;
  }
  FakeTimerBackend* due = nullptr;
  for (FakeTimerBackend* timer : Fake().timers) {
    const std::optional<Clock::time_point> deadline = timer->Deadline();
    if (deadline && *deadline <= Fake().now && (due == nullptr || *deadline < *due->Deadline())) {
      due = timer;
    }
  }
  return due != nullptr && due->ExpireIfDue(Fake().now);
}

// All the timers' work that is due, then the waiting messages: true when anything ran. Ticks
// come before input that waits, the worst a platform may do; the layer's timer handles the
// waiting messages first itself.
bool Pass() {
  bool timed = false;
  for (int run = 0; run < kMaxPassesAtOneInstant && RunTimerWork(); ++run) timed = true;
  const bool handled = !Fake().queue.empty();
  HandleWaitingMessages();
  return handled || timed;
}

bool WorkWaits() {
  if (!Fake().queue.empty() || AnyPosted()) return true;
  const std::optional<Clock::time_point> deadline = NextDeadline();
  return deadline && *deadline <= Fake().now;
}

[[noreturn]] void WaitsForever() {
  std::fputs("fake window system: a message box waits for an OK that nothing presses\n", stderr);
  std::abort();
}

}  // namespace

State& Fake() {
  static State state;
  return state;
}

Clock::time_point Now() { return Fake().now; }

void AdvanceClock(Clock::duration by) { Fake().now += by; }

void Queue(NativeWidget* target, std::function<void()> work) {
  Fake().queue.push_back(QueuedWork{target, std::move(work)});
}

void HandleWaitingMessages() {
  // Only what waits now: messages that these queue wait for the next pass.
  for (std::size_t count = Fake().queue.size(); count > 0 && !Fake().queue.empty(); --count) {
    QueuedWork next = std::move(Fake().queue.front());
    Fake().queue.pop_front();
    next.work();
  }
}

void ProcessMessages() {
  for (int pass = 0; pass < kMaxPassesAtOneInstant && WorkWaits(); ++pass) Pass();
}

void Wake() { Fake().woken = true; }

void HandleMessage(Clock::duration bound) {
  if (std::exchange(Fake().woken, false)) return;
  if (WorkWaits()) {
    Pass();
    return;
  }
  const Clock::time_point end = Fake().now + bound;
  const std::optional<Clock::time_point> deadline = NextDeadline();
  Fake().now = deadline && *deadline < end ? std::max(Fake().now, *deadline) : end;
  Pass();
}

bool WaitUntil(const std::function<bool()>& predicate, Clock::duration timeout) {
  const Clock::time_point end = Fake().now + timeout;
  for (int step = 0; step < kMaxStepsOfAPump; ++step) {
    if (predicate && predicate()) return true;
    if (WorkWaits()) {
      Pass();
      continue;
    }
    const std::optional<Clock::time_point> deadline = NextDeadline();
    if (!deadline || *deadline > end) break;
    Fake().now = std::max(Fake().now, *deadline);
  }
  Fake().now = std::max(Fake().now, end);
  ProcessMessages();
  return predicate && predicate();
}

void PumpFor(Clock::duration duration) { WaitUntil(nullptr, duration); }

void AddTimer(FakeTimerBackend* timer) { Fake().timers.push_back(timer); }

void RemoveTimer(FakeTimerBackend* timer) { std::erase(Fake().timers, timer); }

const std::optional<MessageBox>& ShownMessageBox() { return Fake().messageBox; }

void RunMessageBox(MessageBox box) {
  // One box at a time, as a modal box keeps the others' owners from opening one.
  Fake().messageBox = std::move(box);
  for (int step = 0; step < kMaxStepsOfAPump && Fake().messageBox; ++step) {
    HandleMessage(kLongestBoxWait);
  }
  if (Fake().messageBox) WaitsForever();
}

bool PressOk() {
  if (!Fake().messageBox) return false;
  Fake().messageBox.reset();
  Wake();
  return true;
}

}  // namespace fakeforms
