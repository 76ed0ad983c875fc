/*
 * Pairs each thread's enter with its next exit, holding at most one open enter per thread.
 */
#include "port_calls.h"

#include <map>

namespace bench {

std::vector<PortCall> PairPortCalls(const std::vector<TracedSyscall>& events) {
  std::map<pid_t, TracedSyscall> open;  // each thread's enter that has not returned yet
  std::vector<PortCall> calls;
  for (const TracedSyscall& event : events) {
    if (event.event.phase == SyscallPhase::Enter) {
      open[event.thread] = event;
      continue;
    }
    const auto enter = open.find(event.thread);
    if (enter == open.end()) continue;
    // An exit of the other call cannot belong to this enter, which is then dropped without a pair.
    if (enter->second.event.call == event.event.call) {
      calls.push_back(
          {event.thread, event.event.call, enter->second.time, event.time, event.event.ret});
    }
    open.erase(enter);
  }
  return calls;
}

}  // namespace bench
