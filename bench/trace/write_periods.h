// Request periods taken where the pollers make them: at their own write(2) calls on their
// ports, as the kernel times them, so that no wake-up of the benchmark's register and no work
// of the pseudo-terminal's is in them. One trace over every poller of a run.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "syscall_trace.h"
#include "timing_stats.h"

namespace bench {

using Poller = TracedProcess;

class PollerWrites {
 public:
  // Begins tracing the writes of every thread of each poller on its port.
  TraceStart Start(const std::vector<Poller>& pollers);

  struct Figures {
    std::vector<PeriodFigures> periods;  // one per poller, in the order given
    std::uint64_t lost = 0;              // writes the trace missed: the figures are short of them
  };
  // Ends the trace: for each poller the first periods between its bursts of writes (see
  // write_bursts.h) against the interval; fewer when fewer bursts came.
  Figures Finish(std::size_t periods, std::chrono::milliseconds interval);

 private:
  ProcessTrace trace_;
};

}  // namespace bench
