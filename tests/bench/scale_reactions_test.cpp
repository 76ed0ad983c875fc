/*
 * Checks how bench::ReactionsToRequests turns port calls and request windows into reaction times.
 * Read and Write make calls that last one microsecond, and each case gives the latencies in
 * milliseconds, the number of late replies and the calls counted. A reaction runs from the return
 * of the last read before the reply starts to the return of the write that completes the reply
 * length. In each case the latencies and the late replies together add up to the number of
 * windows.
 */
#include "scale_reactions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using bench::PortCall;
using bench::RequestWindow;
using bench::Syscall;

constexpr pid_t kGui = 100;
// The cases send a full reply as 6 + 11 bytes or as 17 single bytes.
constexpr std::size_t kReplyLength = 17;
constexpr std::int64_t kAgain = -11;

bench::Clock::time_point At(int us) {
  return bench::Clock::time_point{std::chrono::microseconds{us}};
}

// The offset is the time of return, with the entry one microsecond before; the expected latencies
// are differences of these offsets.
PortCall Read(int us, std::int64_t ret) { return {kGui, Syscall::Read, At(us - 1), At(us), ret}; }
PortCall Write(int us, std::int64_t ret) { return {kGui, Syscall::Write, At(us - 1), At(us), ret}; }

struct ReactionCase {
  const char* name;
  std::vector<PortCall> calls;
  std::vector<RequestWindow> windows;
  std::vector<double> latenciesMs;
  std::size_t late;
  // Counts the calls of answered windows only: a late window adds nothing, nor does a read that
  // returns an error or comes after the reply has begun.
  std::size_t reads;
  std::size_t writes;
};

class ScaleReactions : public testing::TestWithParam<ReactionCase> {};

TEST_P(ScaleReactions, RunFromTheRequestsLastReadToTheRepliesLastWrite) {
  const ReactionCase& c = GetParam();
  const bench::ScaleReactions reactions =
      bench::ReactionsToRequests(c.calls, c.windows, kReplyLength);
  ASSERT_EQ(reactions.latenciesMs.size(), c.latenciesMs.size());
  for (std::size_t i = 0; i < c.latenciesMs.size(); ++i) {
    EXPECT_DOUBLE_EQ(reactions.latenciesMs[i], c.latenciesMs[i]) << i;
  }
  EXPECT_EQ(reactions.late, c.late);
  EXPECT_EQ(reactions.reads, c.reads);
  EXPECT_EQ(reactions.writes, c.writes);
}

const std::vector<RequestWindow> kOneWindow = {{At(0), At(10'000)}};
const std::vector<RequestWindow> kTwoWindows = {{At(0), At(10'000)}, {At(10'000), At(20'000)}};

// In the byte-by-byte case sixteen bytes are out at 260 and the last at 600, so the latency is 600
// - 100 = 500 µs, or 0.5 ms. Where the reply comes after the next request is due, the write at
// 10'050 neither completes the first reply nor counts for the second, which runs from 10'100 to
// 10'300. The 17 bytes written before any read are likewise ignored, though they would fill a
// whole reply.
INSTANTIATE_TEST_SUITE_P(
    Trace, ScaleReactions,
    testing::Values(
        // The request in one read, the reply as the field and the tail.
        ReactionCase{"one_read_two_writes",
                     {Read(100, 8), Write(150, 6), Write(300, 11)},
                     kOneWindow,
                     {0.2},
                     0,
                     1,
                     2},
        ReactionCase{"request_in_two_reads_counts_from_the_second",
                     {Read(100, 1), Read(200, 7), Write(250, 6), Write(400, 11)},
                     kOneWindow,
                     {0.2},
                     0,
                     2,
                     2},
        ReactionCase{"reply_byte_by_byte_ends_at_its_seventeenth_byte",
                     {Read(100, 8), Write(110, 1), Write(120, 1), Write(130, 1), Write(140, 1),
                      Write(150, 1), Write(160, 1), Write(170, 1), Write(180, 1), Write(190, 1),
                      Write(200, 1), Write(210, 1), Write(220, 1), Write(230, 1), Write(240, 1),
                      Write(250, 1), Write(260, 1), Write(600, 1)},
                     kOneWindow,
                     {0.5},
                     0,
                     1,
                     17},
        ReactionCase{"reads_that_found_nothing_do_not_count",
                     {Read(100, 8), Read(120, kAgain), Write(150, 6), Write(300, 11)},
                     kOneWindow,
                     {0.2},
                     0,
                     1,
                     2},
        ReactionCase{
            "reply_cut_short_is_late", {Read(100, 8), Write(150, 6)}, kOneWindow, {}, 1, 0, 0},
        ReactionCase{"reply_after_the_next_request_is_due_is_late",
                     {Read(100, 8), Write(150, 6), Write(10'050, 11), Read(10'100, 8),
                      Write(10'200, 6), Write(10'300, 11)},
                     kTwoWindows,
                     {0.2},
                     1,
                     1,
                     2},
        ReactionCase{"no_reply_at_all", {Read(100, 8)}, kTwoWindows, {}, 2, 0, 0},
        ReactionCase{"read_while_the_reply_goes_out_does_not_move_its_start",
                     {Read(100, 8), Write(150, 6), Read(200, 1), Write(300, 11)},
                     kOneWindow,
                     {0.2},
                     0,
                     1,
                     2},
        ReactionCase{"write_before_any_read_is_not_a_reply",
                     {Write(50, 17), Read(100, 8), Write(150, 6), Write(300, 11)},
                     kOneWindow,
                     {0.2},
                     0,
                     1,
                     2}),
    [](const testing::TestParamInfo<ReactionCase>& info) { return info.param.name; });

}  // namespace
