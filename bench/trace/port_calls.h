// Whole read(2) and write(2) calls on a port, from a trace of their enters on the port's fd and
// of every read and write exit of the same threads (an exit carries no fd). A thread is in one
// system call at a time, so the exit that follows a thread's enter is that call's own; an exit
// with no enter before it belongs to a call on another fd and is dropped.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "syscall_event.h"

namespace bench {

struct PortCall {
  pid_t thread = 0;
  Syscall call = Syscall::Read;
  Clock::time_point entered;
  Clock::time_point returned;
  std::int64_t ret = 0;  // bytes moved, or −errno
};

// The calls in the order of their exits. events in trace order; an enter whose exit the trace
// lost is dropped when its thread's next enter comes.
std::vector<PortCall> PairPortCalls(const std::vector<TracedSyscall>& events);

}  // namespace bench
