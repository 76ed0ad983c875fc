// What a run needs of the world around it: whether to stop, and a blocking wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "timed_port.h"

namespace cli {

class RunControl {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~RunControl() = default;
  // True once the user asked the run to end (Ctrl+C, SIGTERM, Ctrl+Break).
  virtual bool StopRequested() = 0;
  // Blocks until deadline; returns sooner, within a bounded time, once a stop is requested.
  virtual void WaitUntil(Clock::time_point deadline) = 0;
};

// Told of every exchange as it ends, for the trace and the live line.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // number counts the exchanges from 1, and is 0 for the end of the run (the closing); note
  // names how it ended ("Ok", "Answered", ...); frames are empty without a trace.
  virtual void OnExchange(std::uint64_t number, std::string_view note,
                          const std::vector<WireFrame>& frames) = 0;
};

// How long a run goes on: a number of exchanges, a time, or until a stop.
struct RunLimit {
  std::int64_t count = 0;                           // 0: no count
  std::chrono::steady_clock::duration duration{0};  // 0: no time
};

}  // namespace cli
