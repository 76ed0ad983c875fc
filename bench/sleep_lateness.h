// The machine's own limit on any request period: a bare clock_nanosleep(TIMER_ABSTIME) loop
// at a fixed interval, on a thread raised as the polling threads raise themselves
// (RaisePollPriority: SCHED_FIFO 40 where permitted), and how late each wake-up comes. It runs
// on a thread of its own, beside the pollers it stands for.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace bench {

struct LatenessFigures {
  std::size_t wakeUps = 0;
  double medianMs = 0.0;
  double p99Ms = 0.0;      // nearest rank
  std::string scheduling;  // what the thread got: "SCHED_FIFO 40", "nice -20"
};

class SleepLatenessProbe {
 public:
  SleepLatenessProbe() = default;
  ~SleepLatenessProbe();
  SleepLatenessProbe(const SleepLatenessProbe&) = delete;
  SleepLatenessProbe& operator=(const SleepLatenessProbe&) = delete;

  // Begins wakeUps sleeps, each to one interval after the last one's deadline.
  void Start(std::chrono::milliseconds interval, std::size_t wakeUps);
  // Waits for the loop (interval × wakeUps after Start) and gives what it saw; nothing
  // without a Start.
  LatenessFigures Finish();

 private:
  void Run(std::chrono::milliseconds interval, std::size_t wakeUps);

  std::thread thread_;
  std::atomic<bool> stop_{false};
  LatenessFigures figures_;  // the loop's thread only, until joined
};

}  // namespace bench
