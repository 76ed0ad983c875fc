#include "message_loop.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "paint_pacing.h"
#include "timer_schedule.h"
#include "wake_timer.h"

namespace forms::detail {
namespace {

// One ProcessWaitingMessages handles at most this many messages and ticks, so that messages
// posted as fast as they are handled cannot hold the caller for ever.
constexpr int kMessagesPerPump = 100000;
// A wait entered at least this long before the timer's deadline began before the timer
// signalled: had a message waited or come, the wait would have ended for the queue instead.
constexpr auto kQuietWaitLead = std::chrono::milliseconds{1};

// A look for messages within a frame of the last paints leaves paint messages in the queue.
constexpr UINT kAllButPaints = PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
constexpr DWORD kWakeForAllButPaints = QS_ALLINPUT & ~static_cast<DWORD>(QS_PAINT);
// MsgWaitForMultipleObjectsEx's result for its one handle, the loop's waitable timer.
constexpr DWORD kTimerSignalled = WAIT_OBJECT_0;

// The window timer that ticks the loop's timers inside the system's own message loops.
UINT_PTR g_foreignTimer = 0;
int g_foreignScopes = 0;

// What the loop knows of its queue without asking. Each look and each wait is a round trip
// to the system (under Wine to its server), so the loop asks once per wake where once tells.
// The loop's last look found nothing, and it has handled nothing since; what came later a
// wait sees by itself.
bool g_lookedEmpty = false;
// The tick that runs now follows such a look, or a wait that saw no message come: its own
// look at the waiting messages would find the same and is left out.
bool g_tickAfterLook = false;

MessageFilter& Filter() {
  static MessageFilter filter;
  return filter;
}

}  // namespace

// The running timers and the one waitable timer that wakes the loop for the earliest of them.
class TimerQueue {
 public:
  static TimerQueue& Instance() {
    static TimerQueue queue;
    return queue;
  }

  void Add(LoopTimer* timer) { timers_.push_back(timer); }
  void Remove(LoopTimer* timer) { std::erase(timers_, timer); }
  std::size_t Count() const { return timers_.size(); }

  // The running timer that is due first, or nullptr.
  LoopTimer* Earliest() const {
    LoopTimer* earliest = nullptr;
    for (LoopTimer* timer : timers_) {
      if (!timer->running_) continue;
      if (earliest == nullptr || timer->due_ < earliest->due_) earliest = timer;
    }
    return earliest;
  }

  void Post(std::function<void()> work) { idleWork_.push_back(std::move(work)); }

  // Posted work first (it was due when it was posted), then the earliest due timer.
  bool TickDue() {
    if (!idleWork_.empty()) {
      std::function<void()> work = std::move(idleWork_.front());
      idleWork_.pop_front();
      work();
      return true;
    }
    LoopTimer* timer = Earliest();
    const LoopClock::time_point now = LoopClock::now();
    if (timer == nullptr || timer->due_ > now) return false;
    timer->Tick(now);
    return true;
  }

  // Whether posted work or a timer is due now.
  bool Due() const {
    const LoopTimer* timer = Earliest();
    return !idleWork_.empty() || (timer != nullptr && timer->due_ <= LoopClock::now());
  }

  struct Armed {
    HANDLE handle = nullptr;  // to wait on; nullptr when no timer runs
    // The deadline lay ahead when the timer was armed, by kQuietWaitLead at least.
    bool ahead = false;
  };

  // Sets the waitable timer to the earliest due time. A due time that has passed already
  // signals at once.
  Armed Arm() {
    if (wake_.Handle() == nullptr) return {};
    if (!idleWork_.empty()) {
      // Work waits: the loop must not sleep.
      wake_.SignalNow();
      return {wake_.Handle(), false};
    }
    const LoopTimer* timer = Earliest();
    if (timer == nullptr) return {};
    wake_.SignalAt(timer->due_);
    return {wake_.Handle(), timer->due_ - LoopClock::now() >= kQuietWaitLead};
  }

  // A wait ended with the waitable timer signalled.
  void Signalled() { wake_.Signalled(); }

 private:
  TimerQueue() = default;

  std::vector<LoopTimer*> timers_;
  std::deque<std::function<void()>> idleWork_;
  WakeTimer wake_;
};

LoopTimer::LoopTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {
  TimerQueue::Instance().Add(this);
}

LoopTimer::~LoopTimer() { TimerQueue::Instance().Remove(this); }

void LoopTimer::Start(std::chrono::milliseconds interval) {
  if (interval.count() <= 0) {
    Stop();
    return;
  }
  interval_ = interval;
  due_ = LoopClock::now() + interval_;
  running_ = true;
}

void LoopTimer::Stop() { running_ = false; }

void LoopTimer::Tick(LoopClock::time_point now) {
  // The next due time is set before the tick, so that a restart inside it wins.
  due_ = NextDeadline(due_, interval_, now);
  onTick_();
}

void PostIdleWork(std::function<void()> work) { TimerQueue::Instance().Post(std::move(work)); }

void SetMessageFilter(MessageFilter filter) { Filter() = std::move(filter); }

namespace {

// The display's refresh rate, asked once: the pace only follows it, nothing is drawn by it.
PaintClock::duration DisplayFrame() {
  static const PaintClock::duration frame = [] {
    HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    return FrameOf(static_cast<double>(rate));
  }();
  return frame;
}

// The paints of the application's own loop (HandleMessage): at most one round a display frame,
// as the other backend paints, so that counters changed at every poll of a fast rate cost one
// paint a frame, not one a poll. ProcessMessages and the system's loops paint unpaced; the
// messages handled before a tick follow the rounds.
PaintRounds& LoopPaints() {
  static PaintRounds rounds(DisplayFrame());
  return rounds;
}

void Dispatch(MSG& message) {
  g_lookedEmpty = false;
  // The application ends by its own flag; a quit message has nothing more to say.
  if (message.message == WM_QUIT) return;
  const MessageFilter& filter = Filter();
  if (filter && filter(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool HandleOneWindowMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    g_lookedEmpty = true;
    return false;
  }
  Dispatch(message);
  return true;
}

bool HandleOnePacedWindowMessage() {
  PaintRounds& paints = LoopPaints();
  const PaintClock::time_point now = PaintClock::now();
  const bool paintsAllowed = paints.PaintsAllowed(now);
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | (paintsAllowed ? 0 : kAllButPaints))) {
    if (paintsAllowed) paints.FoundNothing();
    g_lookedEmpty = true;
    return false;
  }
  if (message.message == WM_PAINT) {
    paints.Painted(now);
  } else {
    paints.Handled();
  }
  Dispatch(message);
  return true;
}

// Runs posted work or a due tick; right after an empty look, the tick does not look again.
bool RunDue() {
  g_tickAfterLook = g_lookedEmpty;
  const bool ticked = TimerQueue::Instance().TickDue();
  g_tickAfterLook = false;
  if (ticked) g_lookedEmpty = false;
  return ticked;
}

bool TickOnce() {
  if (!RunDue()) return false;
  LoopPaints().Handled();
  return true;
}

}  // namespace

bool HandleOneMessage() { return HandleOneWindowMessage() || RunDue(); }

void ProcessWaitingWindowMessages() {
  if (std::exchange(g_tickAfterLook, false)) return;
  // Before each tick: the input that waits comes first, the paints in the loop's own rounds.
  for (int handled = 0; handled < kMessagesPerPump && HandleOnePacedWindowMessage(); ++handled) {
  }
}

void ProcessWaitingMessages() {
  for (int handled = 0; handled < kMessagesPerPump && HandleOneMessage(); ++handled) {
  }
}

void WaitAndHandleMessage(std::chrono::milliseconds bound) {
  TimerQueue& timers = TimerQueue::Instance();
  // The loop looks first where something may wait that it has not seen, and before a tick
  // that is due, as messages come before ticks; anything else that came, the wait sees.
  if (!g_lookedEmpty || timers.Due()) {
    if (HandleOnePacedWindowMessage() || TickOnce()) return;
  }
  const TimerQueue::Armed armed = timers.Arm();
  const DWORD count = armed.handle != nullptr ? 1 : 0;
  // Within a frame of the last paints a waiting paint does not wake the loop; the frame's end
  // does.
  const std::optional<PaintClock::duration> paintBound = LoopPaints().WaitBound(PaintClock::now());
  std::chrono::milliseconds wait = bound;
  if (paintBound) wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*paintBound));
  HANDLE handle = armed.handle;
  const DWORD woke = MsgWaitForMultipleObjectsEx(
      count, armed.handle != nullptr ? &handle : nullptr, static_cast<DWORD>(wait.count()),
      paintBound ? kWakeForAllButPaints : QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (count != 0 && woke == kTimerSignalled) {
    timers.Signalled();
    // The wait began before the deadline and no message came until it: the tick comes
    // without a look at the queue.
    if (armed.ahead) {
      g_lookedEmpty = true;
      if (TickOnce()) return;
    }
  }
  // Woken by a message, the bound or a frame's end, or by a deadline that had passed.
  if (HandleOnePacedWindowMessage() || TickOnce()) return;
  // Woken by nothing it may hand out now: a paint came within the frame, or the bound passed.
  LoopPaints().Handled();
}

void WakeMessageLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

namespace {

void CALLBACK TickFromForeignLoop(HWND, UINT, UINT_PTR, DWORD) {
  // Each timer ticks at most once per call: a timer that is due again counts as due later.
  // The system's loop hands out its timer message only when no other message waits.
  g_lookedEmpty = true;
  for (std::size_t ticks = 0; ticks < TimerQueue::Instance().Count() && RunDue(); ++ticks) {
  }
}

}  // namespace

void EnterForeignLoop() {
  if (g_foreignScopes++ == 0) {
    g_foreignTimer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &TickFromForeignLoop);
  }
}

void LeaveForeignLoop() {
  if (g_foreignScopes == 0) return;
  if (--g_foreignScopes == 0 && g_foreignTimer != 0) {
    KillTimer(nullptr, g_foreignTimer);
    g_foreignTimer = 0;
  }
}

}  // namespace forms::detail
