// Polls found in the times of a poller's writes on its port. A poll writes its request and,
// once the reply is in, its acknowledgement, one write call per byte; between two polls the
// line is quiet for most of the interval. So a write that comes after a quiet gap longer than
// a fixed part of the interval begins a burst, a poll, and a request period runs from one
// burst's first write to the next one's.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "bench_support.h"

namespace bench {

// Inside a poll the longest quiet gap is the wait for the reply, which crosses the
// pseudo-terminal's work queue twice: on a busy machine mostly under 9 ms, 0.36 of the
// interval at 25 ms polls. Between polls the gap is the period less the poll's own time, which
// has come down to 13 ms, 0.52 of it, there. The wait does not grow with the interval, the gap
// between polls does: 0.4 leaves room on both sides at 25 ms, the fastest fixed rate, and more
// at the slower ones. No gap tells these apart: a reply that took longer than that makes the
// acknowledgement look like the next poll, and a late poll followed at once by the next one
// looks like a single poll. Both come with a stall that puts a period far off the nominal one
// all the same.
inline constexpr double kBurstGapFraction = 0.4;

// The first write of each burst in writes (in time order) at the given interval. The first
// write of all is not taken: nothing shows whether a burst began there or earlier. At most
// limit times.
std::vector<Clock::time_point> BurstStarts(const std::vector<Clock::time_point>& writes,
                                           std::chrono::nanoseconds interval, std::size_t limit);

}  // namespace bench
