// The scale servers' own reaction to each request, from one trace of their read(2) and
// write(2) calls on their ports (see scale_reactions.h for the rule), so that neither the
// requester's wake-up nor the pseudo-terminal's work is in it.
#pragma once

#include <cstdint>
#include <vector>

#include "scale_reactions.h"
#include "syscall_trace.h"

namespace bench {

using ScaleServer = TracedProcess;

class ScaleServerTrace {
 public:
  // Begins tracing the calls of every thread of each server on its port.
  TraceStart Start(const std::vector<ScaleServer>& servers);

  struct Figures {
    std::vector<ScaleReactions> reactions;  // one per server, in the order given
    std::uint64_t lost = 0;                 // events the trace missed
  };
  // Ends the trace: each server's reactions to its requester's requests (windows in the order
  // of the servers).
  Figures Finish(const std::vector<std::vector<RequestWindow>>& windows);

 private:
  ProcessTrace trace_;
};

}  // namespace bench
