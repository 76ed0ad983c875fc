/*
 * Wraps a Win32 event as a wake-up that stays set until cleared, with a non-blocking check and a
 * bounded wait.
 */
#include <windows.h>

#include <algorithm>

#include "wake_event.h"

namespace sim {

namespace {

HANDLE Handle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

// Manual reset: like the eventfd, it stays signalled until cleared, however many wait.
WakeEvent::WakeEvent()
    : native_(reinterpret_cast<std::intptr_t>(CreateEventW(nullptr, TRUE, FALSE, nullptr))) {}

WakeEvent::~WakeEvent() {
  if (Valid()) {
    CloseHandle(Handle(native_));
  }
}

bool WakeEvent::Valid() const { return Handle(native_) != nullptr; }

void WakeEvent::Signal() { SetEvent(Handle(native_)); }

void WakeEvent::Clear() { ResetEvent(Handle(native_)); }

bool WakeEvent::Signalled() const {
  return WaitForSingleObject(Handle(native_), 0) == WAIT_OBJECT_0;
}

// A past deadline gives a zero wait and a distant one is cut to kLongestWait, so callers loop.
// Rounding up turns 0.4 ms into 1 ms; rounding down would give 0 and spin.
void WakeEvent::WaitUntil(Clock::time_point deadline) const {
  const auto left =
      std::clamp<Clock::duration>(deadline - Clock::now(), Clock::duration::zero(), kLongestWait);
  WaitForSingleObject(
      Handle(native_),
      static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

}  // namespace sim
