/*
 * Prepares the process for a measurement and condenses the samples taken in it. The port override
 * and the two scheduling calls change state that outlives them: the serial layer's port map and
 * the calling thread's policy. HeadlessPlatform works through environment variables, so it has to
 * be constructed before the application object that reads them.
 */
#include "bench_support.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "line_wait.h"
#include "system_ports.h"

namespace bench {

void MapComPort(const std::string& path) {
  serial::SystemPorts().Map().SetOverride(kComNumber, path);
}

void RaiseMeasuringThread() {
  constexpr int kMeasuringPriority = 41;  // one above the polling programs
  const sched_param param{kMeasuringPriority};
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  sim::UsePreciseTimers();
}

void LowerToOrdinary() {
  const sched_param param{0};
  pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
}

double Percentile(std::vector<double> samples, double percent) {
  if (samples.empty()) {
    return 0.0;
  }
  // Ranks count from 1: the 99th percentile of 120 samples gives ceil(118.8) = 119, hence index
  // 118. The clamp keeps a rank of 0 from wrapping the unsigned index.
  const auto rank =
      static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(samples.size())));
  const std::size_t index = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                   samples.end());
  return samples[index];
}

double Milliseconds(std::chrono::nanoseconds duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

HeadlessPlatform::HeadlessPlatform() {
  constexpr int kKeepExisting = 0;
  constexpr int kReplace = 1;
  setenv("QT_QPA_PLATFORM", "offscreen", kReplace);
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) {
    return;
  }
  std::string pattern = "/tmp/melvik-bench.XXXXXX";
  // mkdtemp fills in the X's inside pattern itself, so on success pattern holds the real folder
  // name.
  if (mkdtemp(pattern.data()) != nullptr) {
    runtimeFolder_ = pattern;
    setenv("XDG_RUNTIME_DIR", runtimeFolder_.c_str(), kKeepExisting);
  }
}

HeadlessPlatform::~HeadlessPlatform() {
  if (!runtimeFolder_.empty()) {
    rmdir(runtimeFolder_.c_str());
  }
}

}  // namespace bench
