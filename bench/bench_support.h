// What the benchmark's parts share: the PC's COM port mapped to a pseudo-terminal, the
// measuring threads' scheduling, percentiles of samples and the headless window layer.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The PC opens COM1 (port index 0); the benchmarks point it at a pseudo-terminal.
constexpr int kComNumber = 1;
constexpr int kPortIndex = kComNumber - 1;

// Points COM1 of the serial layer at path.
void MapComPort(const std::string& path);

// Raises the calling thread, which timestamps the line, above the programs it measures (they
// raise themselves to SCHED_FIFO 40 at their first poll), and lets its timed waits end close
// to their deadlines. Without the permission the thread stays as it was.
void RaiseMeasuringThread();
// Back to the ordinary scheduling, so that the processes the thread starts do not inherit it.
void LowerToOrdinary();

// The nearest-rank percentile (0 < percent <= 100) of samples; 0 for no samples.
double Percentile(std::vector<double> samples, double percent);

double Milliseconds(std::chrono::nanoseconds duration);
double Seconds(Clock::duration duration);

// For floors that use the window layer without showing a window: the offscreen platform,
// whatever the environment chose, and a private runtime folder unless one is given, removed
// again at the end.
class HeadlessPlatform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

 private:
  std::string runtimeFolder_;  // empty when an existing one is used
};

}  // namespace bench
