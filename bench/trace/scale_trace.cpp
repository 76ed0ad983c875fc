#include "scale_trace.h"

#include <algorithm>
#include <cstddef>

#include "wire_bytes.h"

namespace bench {

TraceStart ScaleServerTrace::Start(const std::vector<ScaleServer>& servers) {
  return trace_.Start(servers, TracedCalls::ReadsAndWrites);
}

ScaleServerTrace::Figures ScaleServerTrace::Finish(
    const std::vector<std::vector<RequestWindow>>& windows) {
  trace_.Stop();
  Figures figures;
  figures.lost = trace_.Lost();
  const std::vector<PortCall> calls = PairPortCalls(trace_.Events());
  for (std::size_t server = 0; server < trace_.Processes() && server < windows.size(); ++server) {
    std::vector<PortCall> own;
    for (const PortCall& call : calls) {
      if (trace_.IsOf(server, call.thread)) own.push_back(call);
    }
    // PairPortCalls gives them in the order of their exits already, as trace_pipe merges the
    // CPUs' buffers by time; the sort makes sure of the order that ReactionsToRequests needs.
    std::stable_sort(own.begin(), own.end(),
                     [](const PortCall& a, const PortCall& b) { return a.returned < b.returned; });
    figures.reactions.push_back(
        ReactionsToRequests(own, windows[server], sim::wire::kWeightReplyLength));
  }
  return figures;
}

}  // namespace bench
