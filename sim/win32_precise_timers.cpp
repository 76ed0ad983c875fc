// Windows timers tick every 15.6 ms unless a program asks for 1 ms; byte pacing and reply
// delays need the finer tick.
#include <windows.h>
// <timeapi.h> needs the types of <windows.h>.
#include <timeapi.h>

#include "line_timing.h"

namespace sim {

namespace {

constexpr UINT kTimerResolutionMs = 1;

}  // namespace

// The request holds for the process until it ends, which is what the simulator wants.
void UsePreciseTimers() { timeBeginPeriod(kTimerResolutionMs); }

}  // namespace sim
