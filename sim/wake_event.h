// A wake-up that a blocked poll() can wait on beside the line: Stop() signals it so that a
// worker leaves its wait at once instead of at the end of its time-out.
#pragma once

#include "unique_fd.h"

namespace sim {

class WakeEvent {
 public:
  WakeEvent();
  bool Valid() const { return fd_.Valid(); }
  int Fd() const { return fd_.Get(); }
  void Signal();
  void Clear();

 private:
  UniqueFd fd_;
};

}  // namespace sim
