#include "write_periods.h"

#include <algorithm>

#include "proc_reading.h"
#include "write_bursts.h"

namespace bench {

TraceStart PollerWrites::Start(const std::vector<Poller>& pollers) {
  std::vector<TracedWriter> writers;
  threads_.clear();
  for (const Poller& poller : pollers) {
    const std::vector<int> fds = FdsOpenOn(poller.pid, poller.port);
    if (fds.empty()) {
      return {TraceFailure::Refused,
              "process " + std::to_string(poller.pid) + " has " + poller.port + " not open"};
    }
    threads_.push_back(ThreadIds(poller.pid));
    for (const pid_t thread : threads_.back()) {
      for (const int fd : fds) writers.push_back({thread, fd});
    }
  }
  if (writers.size() > WriteTrace::kMostWriters) {
    return {TraceFailure::Refused, "more threads and ports than one trace follows"};
  }
  return trace_.Start(writers);
}

PollerWrites::Figures PollerWrites::Finish(std::size_t periods,
                                           std::chrono::milliseconds interval) {
  trace_.Stop();
  Figures figures;
  figures.lost = trace_.Lost();
  for (const std::vector<pid_t>& threads : threads_) {
    std::vector<Clock::time_point> times;
    for (const TracedWrite& write : trace_.Writes()) {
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
