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
// pseudo-terminal's work queue twice: up to 9 ms, 0.35 of the interval, at 25 ms polls on a
// busy machine. Between polls the gap is the period less the poll's own time, which has come
// down to 13 ms, 0.53 of it, there. The wait does not grow with the interval, the gap between
// polls does: 0.4 leaves room on both sides at 25 ms, the fastest fixed rate, and more at the
// slower ones. A poll split in two or two joined show as periods far off the nominal one, in
// the mean error too, never as a figure that looks better.
inline constexpr double kBurstGapFraction = 0.4;

// The first write of each burst in writes (in time order) at the given interval. The first
// write of all is not taken: nothing shows whether a burst began there or earlier. At most
// limit times.
std::vector<Clock::time_point> BurstStarts(const std::vector<Clock::time_point>& writes,
                                           std::chrono::nanoseconds interval, std::size_t limit);

}  // namespace bench
