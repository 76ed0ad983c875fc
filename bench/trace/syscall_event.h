// The read(2) and write(2) events of tracefs's syscalls group, as trace_pipe prints them after
// the time:
//
//   "sys_read(fd: 0x00000005, buf: 0x7ffd1c2a, count: 0x00000800)"   sys_enter_read
//   "sys_read -> 0x8"                                                  sys_exit_read
//
// and the same with sys_write. Newer kernels print the arguments without padding and a value
// under ten in decimal: "sys_write(fd: 3, buf: 0x7f37e0cb7ad0, count: 0xb)". An exit carries
// the call's result only, a negative errno printed as its 64-bit two's complement
// ("0xfffffffffffffff5" for -EAGAIN), and no fd.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "bench_support.h"

namespace bench {

enum class Syscall { Read, Write };
enum class SyscallPhase { Enter, Exit };

struct SyscallEvent {
  Syscall call = Syscall::Read;
  SyscallPhase phase = SyscallPhase::Enter;
  int fd = -1;           // Enter
  std::int64_t ret = 0;  // Exit: bytes moved, or −errno
};

// The event's text as TraceLine::event holds it; nothing for any other event or a cut line.
std::optional<SyscallEvent> ParseSyscallEvent(std::string_view text);

struct TracedSyscall {
  pid_t thread = 0;
  Clock::time_point time;
  SyscallEvent event;
};

}  // namespace bench
