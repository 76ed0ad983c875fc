// A wake-up that a blocked wait can watch beside the line: Stop() signals it so that a worker
// leaves its wait at once instead of at the end of its time-out. An eventfd on POSIX, a
// manual-reset event on Windows.
#pragma once

#include <cstdint>

#include "line_timing.h"

namespace sim {

class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  bool Valid() const;
  // Safe from any thread, a signal handler's thread included.
  void Signal();
  void Clear();
  bool Signalled() const;
  // Blocks until signalled or the deadline, never longer than kLongestWait.
  void WaitUntil(Clock::time_point deadline) const;
  // POSIX only: the eventfd, for a poll() beside other descriptors.
  int Fd() const;

 private:
  std::intptr_t native_;  // the eventfd, or the event's HANDLE
};

}  // namespace sim
