// The one high-resolution waitable timer on which the message loop waits for its timers'
// earliest deadline. It is set again only for a new deadline or once it has signalled: every
// setting is a system call, and under Wine a request to the server.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "win32_api.h"

namespace forms::detail {

using WakeClock = std::chrono::steady_clock;

class WakeTimer {
 public:
  WakeTimer();
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  // The handle to wait on; nullptr when the system gave no timer.
  HANDLE Handle() const { return handle_; }
  // Makes the timer signal at deadline, at once when it has passed; a timer set for that
  // deadline already is left as it is.
  void SignalAt(WakeClock::time_point deadline);
  // Makes the timer signal at once.
  void SignalNow();
  // A wait returned with the timer signalled, which used its setting up.
  void Signalled() { deadline_.reset(); }
  // How often the timer has been set since it was made.
  std::size_t Settings() const { return settings_; }

 private:
  void Set(LONGLONG dueTime);

  HANDLE handle_ = nullptr;
  // The deadline the timer is set for and has not yet signalled a wait at.
  std::optional<WakeClock::time_point> deadline_;
  std::size_t settings_ = 0;
};

}  // namespace forms::detail
