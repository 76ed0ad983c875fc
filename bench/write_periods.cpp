#include "write_periods.h"

#include <algorithm>

#include "write_bursts.h"

namespace bench {

TraceStart PollerWrites::Start(const std::vector<Poller>& pollers) {
  return StartProcessTrace(trace_, pollers, TracedCalls::WriteEnters, threads_);
}

PollerWrites::Figures PollerWrites::Finish(std::size_t periods,
                                           std::chrono::milliseconds interval) {
  trace_.Stop();
  Figures figures;
  figures.lost = trace_.Lost();
  for (const std::vector<pid_t>& threads : threads_) {
    std::vector<Clock::time_point> times;
    for (const TracedSyscall& write : trace_.Events()) {
      if (std::find(threads.begin(), threads.end(), write.thread) != threads.end()) {
        times.push_back(write.time);
      }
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
