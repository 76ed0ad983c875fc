#include "message_loop.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "paint_pacing.h"
#include "timer_schedule.h"

namespace forms::detail {
namespace {

// Not in every SDK's headers yet (Windows 10, version 1803 and later).
constexpr DWORD kHighResolutionTimerFlag = 0x00000002;
constexpr UINT kFallbackPeriodMs = 1;
constexpr const wchar_t* kMultimediaLibrary = L"winmm.dll";
constexpr const char* kTimeBeginPeriod = "timeBeginPeriod";
// Waitable timer due times count in units of 100 ns; negative values are relative.
constexpr LONGLONG kHundredNanosecondsPerMicrosecond = 10;
// One ProcessWaitingMessages handles at most this many messages and ticks, so that messages
// posted as fast as they are handled cannot hold the caller for ever.
constexpr int kMessagesPerPump = 100000;

// A look for messages within a frame of the last paints leaves paint messages in the queue.
constexpr UINT kAllButPaints = PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
constexpr DWORD kWakeForAllButPaints = QS_ALLINPUT & ~static_cast<DWORD>(QS_PAINT);

// The window timer that ticks the loop's timers inside the system's own message loops.
UINT_PTR g_foreignTimer = 0;
int g_foreignScopes = 0;

// Sets the system timer to its finest period through the multimedia library, looked up only
// here: linked, it and the libraries it pulls in would load at every start for a fallback
// that current systems never take. Only the system's own copy is loaded.
void UseFinestSystemTimer() {
  using TimeBeginPeriod = UINT(WINAPI*)(UINT);
  HMODULE library = LoadLibraryExW(kMultimediaLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr) return;
  const auto begin = reinterpret_cast<TimeBeginPeriod>(
      reinterpret_cast<void*>(GetProcAddress(library, kTimeBeginPeriod)));
  if (begin != nullptr) begin(kFallbackPeriodMs);
}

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

  // Sets the waitable timer to the earliest due time; the handle to wait on, or nullptr when
  // no timer runs. A due time that has passed already signals at once.
  HANDLE Arm() {
    const LoopTimer* timer = Earliest();
    if (handle_ == nullptr) return nullptr;
    if (!idleWork_.empty()) {
      // Work waits: the loop must not sleep.
      LARGE_INTEGER now{};
      SetWaitableTimer(handle_, &now, 0, nullptr, nullptr, FALSE);
      return handle_;
    }
    if (timer == nullptr) return nullptr;
    const auto wait =
        std::chrono::duration_cast<std::chrono::microseconds>(timer->due_ - LoopClock::now());
    LARGE_INTEGER due{};
    due.QuadPart = -std::max<LONGLONG>(wait.count(), 0) * kHundredNanosecondsPerMicrosecond;
    SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE);
    return handle_;
  }

 private:
  TimerQueue() {
    handle_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimerFlag, TIMER_ALL_ACCESS);
    if (handle_ == nullptr) {
      // Older systems: a plain waitable timer, with the system timer at its finest period.
      UseFinestSystemTimer();
      handle_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
  }

  std::vector<LoopTimer*> timers_;
  std::deque<std::function<void()>> idleWork_;
  HANDLE handle_ = nullptr;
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
  // The application ends by its own flag; a quit message has nothing more to say.
  if (message.message == WM_QUIT) return;
  const MessageFilter& filter = Filter();
  if (filter && filter(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool HandleOneWindowMessage() {
  MSG message{};
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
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

bool TickOnce() {
  if (!TimerQueue::Instance().TickDue()) return false;
  LoopPaints().Handled();
  return true;
}

}  // namespace

bool HandleOneMessage() { return HandleOneWindowMessage() || TimerQueue::Instance().TickDue(); }

void ProcessWaitingWindowMessages() {
  // Before each tick: the input that waits comes first, the paints in the loop's own rounds.
  for (int handled = 0; handled < kMessagesPerPump && HandleOnePacedWindowMessage(); ++handled) {
  }
}

void ProcessWaitingMessages() {
  for (int handled = 0; handled < kMessagesPerPump && HandleOneMessage(); ++handled) {
  }
}

void WaitAndHandleMessage(std::chrono::milliseconds bound) {
  if (HandleOnePacedWindowMessage() || TickOnce()) return;
  HANDLE timer = TimerQueue::Instance().Arm();
  const DWORD count = timer != nullptr ? 1 : 0;
  // Within a frame of the last paints a waiting paint does not wake the loop; the frame's end
  // does.
  const std::optional<PaintClock::duration> paintBound = LoopPaints().WaitBound(PaintClock::now());
  std::chrono::milliseconds wait = bound;
  if (paintBound) wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*paintBound));
  MsgWaitForMultipleObjectsEx(count, timer != nullptr ? &timer : nullptr,
                              static_cast<DWORD>(wait.count()),
                              paintBound ? kWakeForAllButPaints : QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  // Woken by nothing it may hand out now: a paint came within the frame, or the bound passed.
  if (!HandleOnePacedWindowMessage() && !TickOnce()) LoopPaints().Handled();
}

void WakeMessageLoop() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

namespace {

void CALLBACK TickFromForeignLoop(HWND, UINT, UINT_PTR, DWORD) {
  // Each timer ticks at most once per call: a timer that is due again counts as due later.
  for (std::size_t ticks = 0;
       ticks < TimerQueue::Instance().Count() && TimerQueue::Instance().TickDue(); ++ticks) {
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
