/*
 * Checks bench::ParseSyscallEvent on event texts of the kernel's trace output. An enter text gives
 * the call and its descriptor, an exit text the call and its result; the field that a text does
 * not carry is expected as -1 for the descriptor or 0 for the result. A final test runs a whole
 * trace line through bench::ParseTraceLine to show that the event text it yields has the form the
 * parser takes.
 */
#include "syscall_event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "trace_line.h"

namespace {

using bench::Syscall;
using bench::SyscallPhase;

struct EventCase {
  const char* name;
  std::string text;
  // When false, the fields below are placeholders and are not compared.
  bool parsed;
  Syscall call;
  SyscallPhase phase;
  int fd;
  std::int64_t ret;
};

class SyscallEvents : public testing::TestWithParam<EventCase> {};

TEST_P(SyscallEvents, GiveTheCallWithItsFdOrResult) {
  const EventCase& c = GetParam();
  const std::optional<bench::SyscallEvent> event = bench::ParseSyscallEvent(c.text);
  ASSERT_EQ(event.has_value(), c.parsed);
  if (!event) return;
  EXPECT_EQ(event->call, c.call);
  EXPECT_EQ(event->phase, c.phase);
  EXPECT_EQ(event->fd, c.fd);
  EXPECT_EQ(event->ret, c.ret);
}

constexpr auto kRead = Syscall::Read;
constexpr auto kWrite = Syscall::Write;
constexpr auto kEnter = SyscallPhase::Enter;
constexpr auto kExit = SyscallPhase::Exit;

// Descriptors may be hexadecimal or decimal: 0x1c is 28 and a bare 3 is 3, but 1a without 0x is
// refused. Results are 64-bit two's complement, so 0xfffffffffffffff5 is 2^64 - 11 and reads as
// -11, while 0x0 is a valid result. The name must match whole, or sys_readv would pass as
// sys_read. A descriptor that does not fit an int is refused instead of being cut down.
INSTANTIATE_TEST_SUITE_P(
    Pipe, SyscallEvents,
    testing::Values(
        EventCase{"enter_read", "sys_read(fd: 0x0000001c, buf: 0x55d0c2a0, count: 0x00000800)",
                  true, kRead, kEnter, 28, 0},
        EventCase{"enter_write", "sys_write(fd: 0x00000005, buf: 0x7ffd1c2a, count: 0x00000006)",
                  true, kWrite, kEnter, 5, 0},
        // As kernel 6.18 prints them: no padding, a value under ten in decimal.
        EventCase{"enter_write_small_fd_in_decimal",
                  "sys_write(fd: 3, buf: 0x7f37e0cb7ad0, count: 3)", true, kWrite, kEnter, 3, 0},
        EventCase{"enter_read_unpadded_hex", "sys_read(fd: 0x1a, buf: 0x7f37e0cb75f0, count: 0xa)",
                  true, kRead, kEnter, 26, 0},
        EventCase{"exit_read_with_bytes", "sys_read -> 0x8", true, kRead, kExit, -1, 8},
        EventCase{"exit_write_with_bytes", "sys_write -> 0xb", true, kWrite, kExit, -1, 11},
        EventCase{"exit_with_eagain", "sys_read -> 0xfffffffffffffff5", true, kRead, kExit, -1,
                  -11},
        EventCase{"exit_at_end_of_file", "sys_read -> 0x0", true, kRead, kExit, -1, 0},
        EventCase{"another_call", "sys_readv(fd: 0x00000005, vec: 0x7ffd, vlen: 0x00000002)", false,
                  kRead, kEnter, -1, 0},
        EventCase{"another_event", "sched_switch: prev_comm=x prev_pid=5", false, kRead, kEnter, -1,
                  0},
        EventCase{"fd_cut_off", "sys_read(fd: 0x0000", false, kRead, kEnter, -1, 0},
        EventCase{"fd_out_of_range", "sys_write(fd: 0xffffffffffffffff, buf: 0x0, count: 0x1)",
                  false, kRead, kEnter, -1, 0},
        EventCase{"result_not_hex", "sys_write -> 0xzz", false, kRead, kEnter, -1, 0},
        EventCase{"fd_neither_hex_nor_decimal", "sys_read(fd: 1a, buf: 0x0, count: 0x1)", false,
                  kRead, kEnter, -1, 0},
        EventCase{"result_missing", "sys_write -> 0x", false, kRead, kEnter, -1, 0}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// The event's text as the line parser hands it on, from a line as trace_pipe prints it.
TEST(SyscallEventLine, IsWhatFollowsTheTime) {
  // The process name holds a hyphen itself, and that must not upset where the event text begins.
  const bench::TraceLine line =
      bench::ParseTraceLine("  melvik-test-4711 [003] d..1. 5.000001: sys_read -> 0x8");
  ASSERT_EQ(line.kind, bench::TraceLineKind::Event);
  EXPECT_EQ(line.event, "sys_read -> 0x8");
}

}  // namespace
