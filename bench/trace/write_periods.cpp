#include "write_periods.h"

#include <algorithm>

#include "write_bursts.h"

namespace bench {

TraceStart PollerWrites::Start(const std::vector<Poller>& pollers) {
  return trace_.Start(pollers, TracedCalls::WriteEnters);
}

PollerWrites::Figures PollerWrites::Finish(std::size_t periods,
                                           std::chrono::milliseconds interval) {
  trace_.Stop();
  Figures figures;
  figures.lost = trace_.Lost();
  for (std::size_t poller = 0; poller < trace_.Processes(); ++poller) {
    std::vector<Clock::time_point> times;
    for (const TracedSyscall& write : trace_.Events()) {
      if (trace_.IsOf(poller, write.thread)) times.push_back(write.time);
    }
    // trace_pipe merges the CPUs' buffers by time already; the sort only makes sure of the
    // order that BurstStarts needs.
    std::sort(times.begin(), times.end());
    figures.periods.push_back(SummarizePeriods(BurstStarts(times, interval, periods + 1),
                                               static_cast<double>(interval.count())));
  }
  return figures;
}

}  // namespace bench
