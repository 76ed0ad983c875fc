// The message loop of the GUI thread and the timers it runs. Window messages come first:
// a timer ticks only when no message waits, as the platform's WM_TIMER does. The loop waits
// for both at once (MsgWaitForMultipleObjectsEx on a high-resolution waitable timer), so a
// timer is as precise as the system's timer allows instead of the 15.6 ms window timer tick.
#pragma once

#include <chrono>
#include <functional>

#include "win32_api.h"

namespace forms::detail {

using LoopClock = std::chrono::steady_clock;

// A periodic timer of the loop. A tick is a call of onTick from the loop. The ticks fall due
// on the grid of whole intervals from the start of the count, so that the mean period is the
// interval; a tick that comes late is one tick, the grid points it passed are not made up.
class LoopTimer {
 public:
  explicit LoopTimer(std::function<void()> onTick);
  ~LoopTimer();
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;

  // Counts the full interval from now; a zero interval stops the timer instead.
  void Start(std::chrono::milliseconds interval);
  void Stop();
  bool Running() const { return running_; }

 private:
  friend class TimerQueue;
  void Tick(LoopClock::time_point now);

  std::function<void()> onTick_;
  LoopClock::duration interval_{};
  LoopClock::time_point due_{};
  bool running_ = false;
};

// Runs work once from the loop, when no message waits any more (after the input that waits
// now, like a tick).
void PostIdleWork(std::function<void()> work);

// Called with every message before it is dispatched; true when the filter handled it.
using MessageFilter = std::function<bool(MSG& message)>;
void SetMessageFilter(MessageFilter filter);

// Handles one waiting message or, when none waits, one due timer tick. False: nothing waited.
bool HandleOneMessage();
// Handles every message and tick that is waiting now, then returns without waiting.
void ProcessWaitingMessages();
// Handles the messages that wait now, but no tick and no posted work, without waiting; paints
// only in the rounds of WaitAndHandleMessage (at most one a display frame).
void ProcessWaitingWindowMessages();
// Waits until a message arrives, a timer falls due or bound has passed, then handles one.
// Windows are painted in rounds, at most one a display frame; Repaint and
// ProcessWaitingMessages paint at once.
void WaitAndHandleMessage(std::chrono::milliseconds bound);
// Makes a waiting WaitAndHandleMessage return (a state the loop looks at has changed).
void WakeMessageLoop();

// While one exists, the timers also tick inside a message loop of the system (a message box,
// moving a window, a menu), at the window timer's coarser steps.
void EnterForeignLoop();
void LeaveForeignLoop();

class ForeignLoopScope {
 public:
  ForeignLoopScope() { EnterForeignLoop(); }
  ~ForeignLoopScope() { LeaveForeignLoop(); }
  ForeignLoopScope(const ForeignLoopScope&) = delete;
  ForeignLoopScope& operator=(const ForeignLoopScope&) = delete;
};

}  // namespace forms::detail
