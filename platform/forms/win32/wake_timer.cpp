#include "wake_timer.h"

#include <algorithm>

namespace forms::detail {
namespace {

// Not in every SDK's headers yet (Windows 10, version 1803 and later).
constexpr DWORD kHighResolutionTimerFlag = 0x00000002;
constexpr UINT kFallbackPeriodMs = 1;
constexpr const wchar_t* kMultimediaLibrary = L"winmm.dll";
constexpr const char* kTimeBeginPeriod = "timeBeginPeriod";
// Waitable timer due times count in units of 100 ns; negative values are relative.
using DueUnits = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;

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

}  // namespace

WakeTimer::WakeTimer() {
  handle_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimerFlag, TIMER_ALL_ACCESS);
  if (handle_ == nullptr) {
    // Older systems: a plain waitable timer, with the system timer at its finest period.
    UseFinestSystemTimer();
    handle_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
}

WakeTimer::~WakeTimer() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

void WakeTimer::SignalAt(WakeClock::time_point deadline) {
  if (handle_ == nullptr || deadline_ == deadline) return;
  // Rounded up, so that the timer never signals before the deadline it stands for.
  const auto wait = std::chrono::ceil<DueUnits>(deadline - WakeClock::now());
  Set(-std::max<LONGLONG>(wait.count(), 0));
  deadline_ = deadline;
}

void WakeTimer::SignalNow() {
  if (handle_ == nullptr) return;
  Set(0);
  deadline_.reset();
}

void WakeTimer::Set(LONGLONG dueTime) {
  LARGE_INTEGER due{};
  due.QuadPart = dueTime;
  SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE);
  ++settings_;
}

}  // namespace forms::detail
