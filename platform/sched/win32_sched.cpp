// Scheduling on Windows: the platform's own priority classes and Sleep.
#include <windows.h>

#include "scheduling.h"

namespace sched {

// The results are not examined: without the right to the real-time class Windows gives the
// process the highest class it may have, which is what the caller wants anyway.
void RaiseToHighestPriority() {
  // Windows keeps the class and the thread's priority; one attempt per thread is enough.
  thread_local bool settled = false;
  if (settled) {
    return;
  }
  settled = true;
  SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}

void Sleep(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    return;
  }
  // Sleep() takes a DWORD; longer waits are served in pieces so none is cut short.
  constexpr std::chrono::milliseconds::rep kLongestPiece = 0x7FFFFFFF;
  for (auto left = duration.count(); left > 0; left -= kLongestPiece) {
    ::Sleep(static_cast<DWORD>(left < kLongestPiece ? left : kLongestPiece));
  }
}

}  // namespace sched
