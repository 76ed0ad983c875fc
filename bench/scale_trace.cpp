/*
 * Follows the read and write calls of several servers on their ports and turns them into reaction
 * times per request. Start finds the threads that have each port open and keeps them by server in
 * threads_; Finish uses that list to split the one shared trace again, so Start must come first
 * and the windows must be in the servers' order.
 */
#include "scale_trace.h"

#include <algorithm>

#include "wire_bytes.h"

namespace bench {

TraceStart ScaleServerTrace::Start(const std::vector<ScaleServer>& servers) {
  std::vector<TracedPort> traced;
  // Threads of an earlier Start would shift the positions that Finish pairs with windows.
  threads_.clear();
  for (const ScaleServer& server : servers) {
    const std::vector<TracedPort> ports = ProcessPorts(server.pid, server.port);
    if (ports.empty()) {
      return {TraceFailure::Refused,
              "process " + std::to_string(server.pid) + " has " + server.port + " not open"};
    }
    threads_.emplace_back();
    for (const TracedPort& port : ports) {
      threads_.back().push_back(port.thread);
      traced.push_back(port);
    }
  }
  // The limit counts thread and port pairs over all servers together.
  if (traced.size() > SyscallTrace::kMostPorts) {
    return {TraceFailure::Refused, "more threads and ports than one trace follows"};
  }
  return trace_.Start(traced, TracedCalls::ReadsAndWrites);
}

ScaleServerTrace::Figures ScaleServerTrace::Finish(
    const std::vector<std::vector<RequestWindow>>& windows) {
  // Stopped first, so that the loss count and the events describe a finished trace.
  trace_.Stop();
  Figures figures;
  figures.lost = trace_.Lost();
  const std::vector<PortCall> calls = PairPortCalls(trace_.Events());
  for (std::size_t server = 0; server < threads_.size() && server < windows.size(); ++server) {
    const std::vector<pid_t>& threads = threads_[server];
    std::vector<PortCall> own;
    for (const PortCall& call : calls) {
      if (std::find(threads.begin(), threads.end(), call.thread) != threads.end()) {
        own.push_back(call);
      }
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
