// The benchmark's own cash register for the scale test: weight requests at random spacing on a
// pseudo-terminal, as a register asks a scale now and then, and each reply's latency from the
// write of the request's last byte to the read of the reply's last byte. A reply that has not
// come when the next request is due is late: counted, never left out.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "endpoint.h"
#include "observed.h"
#include "scale_frames.h"
#include "scale_reactions.h"
#include "worker_thread.h"

namespace bench {

struct ScaleRequestPlan {
  std::size_t count = 0;
  std::chrono::milliseconds shortestSpacing{350};
  std::chrono::milliseconds longestSpacing{1000};
  std::uint32_t seed = 1;
  std::string expectWeight;  // "012,500": a reply carrying anything else is wrong
};

struct ScaleRequestResults {
  std::size_t requests = 0;
  std::vector<double> latenciesMs;  // of the replies that came in time, right or wrong
  std::size_t late = 0;
  std::size_t wrong = 0;
  std::size_t strayBytes = 0;          // arrived outside any reply window
  std::size_t unreadBytes = 0;         // request bytes the PC had not read when the next was due
  std::vector<RequestWindow> windows;  // every request's, for a trace of the server's calls
  bool finished = false;
};

class ScaleRequester {
 public:
  ScaleRequester() = default;
  ~ScaleRequester() { Stop(); }
  ScaleRequester(const ScaleRequester&) = delete;
  ScaleRequester& operator=(const ScaleRequester&) = delete;

  // Opens the pseudo-terminal; the line stays silent until Begin.
  bool Open(std::string& error);
  const std::string& Path() const { return path_; }

  // Starts sending the plan's requests, the first at once. False when it already runs.
  bool Begin(const ScaleRequestPlan& plan);
  void Stop();

  bool WaitUntilFinished(std::chrono::milliseconds timeout) const;
  ScaleRequestResults Results() const;

 private:
  void Run(const ScaleRequestPlan& plan);
  void DrainBefore(Clock::time_point deadline);

  std::optional<sim::Endpoint> endpoint_;
  std::string path_;
  std::optional<sim::WeightReplyBytes> expected_;
  sim::Observed<ScaleRequestResults> results_;
  sim::WorkerThread worker_;
};

}  // namespace bench
