/*
 * Feeds single lines of a trace to ParseTraceLine and compares the whole result with a table row:
 * kind, thread, time and lost count. Since one body checks the four fields for each row, a line
 * that must be rejected also has to leave thread, time and count at zero. Rows that test the head
 * of a line get the same event text from With, while rows about a cut, empty or non-event line
 * spell it out in full.
 */
#include "trace_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using bench::TraceLineKind;
using std::chrono::nanoseconds;

// The name becomes part of the gtest name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct LineCase {
  const char* name;
  std::string line;
  TraceLineKind kind;
  pid_t thread;
  std::int64_t timeNs;
  std::uint64_t lost;
};

class TraceLines : public testing::TestWithParam<LineCase> {};

TEST_P(TraceLines, GiveTheThreadAndTheTraceClocksTime) {
  const LineCase& c = GetParam();
  const bench::TraceLine parsed = bench::ParseTraceLine(c.line);
  EXPECT_EQ(parsed.kind, c.kind);
  EXPECT_EQ(parsed.thread, c.thread);
  EXPECT_EQ(parsed.time, nanoseconds{c.timeNs});
  EXPECT_EQ(parsed.lost, c.lost);
}

// The event text has colons, blanks and numbers of its own, so a parser that searched from the end
// of the line would stop in the wrong place.
constexpr const char* kEvent = "sys_write(fd: 0x00000005, buf: 0x7ffd1c2a, count: 0x00000001)";

std::string With(const std::string& head) { return head + kEvent; }

// The fraction counts by its digits: 1.5 is 1'500'000'000 ns and 5.000001 is 5'000'001'000 ns.
// Nine decimals still parse, ten make the line Other.
INSTANTIATE_TEST_SUITE_P(
    Pipe, TraceLines,
    testing::Values(
        // As tracefs prints it when the name was not recorded.
        LineCase{"default_options", With("           <...>-18281   [006] ..... 11217.006690: "),
                 TraceLineKind::Event, 18281, 11'217'006'690'000, 0},
        LineCase{"name_with_blanks_and_dashes",
                 With("  Qt bearer-thr 2-4711    [003] d..1. 5.000001: "), TraceLineKind::Event,
                 4711, 5'000'001'000, 0},
        LineCase{"name_that_looks_like_a_cpu_field", With("  odd [7] x-99    [002] ..... 1.5: "),
                 TraceLineKind::Event, 99, 1'500'000'000, 0},
        LineCase{"without_irq_info", With("  floor_poll_loop-812 [001] 300.250000: "),
                 TraceLineKind::Event, 812, 300'250'000'000, 0},
        LineCase{"with_record_tgid", With("  melvik-test-4712 (   4711) [004] ..... 12.000100: "),
                 TraceLineKind::Event, 4712, 12'000'100'000, 0},
        LineCase{"nanosecond_digits", With("x-5 [000] ..... 1.000000001: "), TraceLineKind::Event,
                 5, 1'000'000'001, 0},
        LineCase{"lost_events", "CPU:3 [LOST 12 EVENTS]", TraceLineKind::Lost, 0, 0, 12},
        LineCase{"header", "# tracer: nop", TraceLineKind::Other, 0, 0, 0},
        LineCase{"empty", "", TraceLineKind::Other, 0, 0, 0},
        LineCase{"cut_in_the_time", "  melvik-test-4711   [003] ..... 11217.00",
                 TraceLineKind::Other, 0, 0, 0},
        LineCase{"no_event_after_the_time", "x-5 [000] ..... 1.5:", TraceLineKind::Other, 0, 0, 0},
        LineCase{"no_thread_id", With("name [000] ..... 1.5: "), TraceLineKind::Other, 0, 0, 0},
        LineCase{"time_without_fraction", With("x-5 [000] ..... 15: "), TraceLineKind::Other, 0, 0,
                 0},
        LineCase{"too_many_decimals", With("x-5 [000] ..... 1.0000000001: "), TraceLineKind::Other,
                 0, 0, 0},
        LineCase{"lost_without_count", "CPU:3 [LOST EVENTS]", TraceLineKind::Other, 0, 0, 0}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
