/*
 * Feeds short hand-written traces of read and write system calls to bench::PairPortCalls and
 * compares the calls it joins with the expected list. Enter and Exit build the events, with At
 * turning microsecond offsets into clock times. Since an enter carries the descriptor and an exit
 * only the result, the joining has to go by thread and call, and the cases show which exits must
 * find no partner.
 */
#include "port_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using bench::Syscall;
using bench::SyscallPhase;
using bench::TracedSyscall;

constexpr pid_t kGui = 100;
constexpr pid_t kOther = 101;
constexpr int kPortFd = 7;

bench::Clock::time_point At(int us) {
  return bench::Clock::time_point{std::chrono::microseconds{us}};
}

TracedSyscall Enter(pid_t thread, int us, Syscall call) {
  return {thread, At(us), {call, SyscallPhase::Enter, kPortFd, 0}};
}

// The descriptor is -1 because an exit does not name one, so the exit of a read on some other
// descriptor looks just like the port's.
TracedSyscall Exit(pid_t thread, int us, Syscall call, std::int64_t ret) {
  return {thread, At(us), {call, SyscallPhase::Exit, -1, ret}};
}

struct Paired {
  pid_t thread;
  Syscall call;
  int enteredUs;
  int returnedUs;
  std::int64_t ret;
};

struct PairCase {
  const char* name;
  std::vector<TracedSyscall> events;
  std::vector<Paired> calls;
};

class PortCalls : public testing::TestWithParam<PairCase> {};

// The size is asserted first so that the loop can index both lists. Comparing by position also
// fixes the order, which is that of the exits: in threads_interleaved the read entered at 10
// returns at 14 and comes after the write of 11 to 13.
TEST_P(PortCalls, PairEachExitWithItsThreadsOpenEnter) {
  const PairCase& c = GetParam();
  const std::vector<bench::PortCall> calls = bench::PairPortCalls(c.events);
  ASSERT_EQ(calls.size(), c.calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].thread, c.calls[i].thread) << i;
    EXPECT_EQ(calls[i].call, c.calls[i].call) << i;
    EXPECT_EQ(calls[i].entered, At(c.calls[i].enteredUs)) << i;
    EXPECT_EQ(calls[i].returned, At(c.calls[i].returnedUs)) << i;
    EXPECT_EQ(calls[i].ret, c.calls[i].ret) << i;
  }
}

constexpr auto kRead = Syscall::Read;
constexpr auto kWrite = Syscall::Write;
// A failed call returns a negative error number; it is still paired and kept.
constexpr std::int64_t kAgain = -11;

// A mismatched exit also closes the open enter: in exit_of_the_other_call_pairs_with_nothing the
// write exit at 12 discards the read entered at 10, so the read exit at 13 yields no call.
INSTANTIATE_TEST_SUITE_P(
    Trace, PortCalls,
    testing::Values(
        PairCase{"read_then_reply",
                 {Enter(kGui, 10, kRead), Exit(kGui, 12, kRead, 8), Enter(kGui, 20, kWrite),
                  Exit(kGui, 25, kWrite, 6), Enter(kGui, 26, kWrite), Exit(kGui, 30, kWrite, 11)},
                 {{kGui, kRead, 10, 12, 8}, {kGui, kWrite, 20, 25, 6}, {kGui, kWrite, 26, 30, 11}}},
        // The exit of a read on another fd (a timer's eight bytes) has no port enter before it.
        PairCase{"exit_of_another_fd_after_a_paired_call",
                 {Enter(kGui, 10, kRead), Exit(kGui, 12, kRead, 8), Exit(kGui, 40, kRead, 8)},
                 {{kGui, kRead, 10, 12, 8}}},
        PairCase{"a_port_read_that_found_nothing_is_closed_by_its_own_exit",
                 {Enter(kGui, 10, kRead), Exit(kGui, 11, kRead, kAgain), Exit(kGui, 40, kRead, 8)},
                 {{kGui, kRead, 10, 11, kAgain}}},
        PairCase{"threads_interleaved",
                 {Enter(kGui, 10, kRead), Enter(kOther, 11, kWrite), Exit(kOther, 13, kWrite, 1),
                  Exit(kGui, 14, kRead, 2)},
                 {{kOther, kWrite, 11, 13, 1}, {kGui, kRead, 10, 14, 2}}},
        // A lost exit: the next enter of the thread replaces the open one.
        PairCase{"enter_without_exit_is_dropped",
                 {Enter(kGui, 10, kRead), Enter(kGui, 20, kRead), Exit(kGui, 21, kRead, 8)},
                 {{kGui, kRead, 20, 21, 8}}},
        PairCase{"exit_of_the_other_call_pairs_with_nothing",
                 {Enter(kGui, 10, kRead), Exit(kGui, 12, kWrite, 3), Exit(kGui, 13, kRead, 8)},
                 {}},
        PairCase{"exit_before_any_enter", {Exit(kGui, 5, kWrite, 4)}, {}}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

}  // namespace
