// One line of a tracefs trace_pipe as the kernel prints it with its default options:
//
//   "     melvik-test-4711    [003] d..1. 11217.006690: sys_write(fd: 0x00000005, ...)"
//
// the thread's name (which may hold blanks and dashes), its id, the CPU, the context flags
// (absent without the irq-info option), the trace clock's reading in seconds and the event.
// With record-tgid a "(  4700)" comes before the CPU. A buffer that overflowed says so in a
// line of its own: "CPU:3 [LOST 12 EVENTS]".
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string_view>

namespace bench {

enum class TraceLineKind { Event, Lost, Other };

struct TraceLine {
  TraceLineKind kind = TraceLineKind::Other;
  pid_t thread = 0;                  // Event
  std::chrono::nanoseconds time{0};  // Event: the trace clock's reading
  std::string_view event;            // Event: what follows the time, within the parsed line
  std::uint64_t lost = 0;            // Lost
};

// The line without its newline; Other for anything that is neither an event nor a loss.
TraceLine ParseTraceLine(std::string_view line);

}  // namespace bench
