// What every part of the benchmark works with: the plan, the private desktop that the program
// runs on, the floors' programs, the results, and the few measurements that all parts take.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_plan.h"
#include "bench_support.h"
#include "child_process.h"
#include "polled_line.h"
#include "private_desktop.h"
#include "results.h"
#include "timing_stats.h"

namespace bench {

// The fixed rate whose periods the Windows build's rows compare.
inline constexpr int kComparedIntervalMs = 25;

// The Linux program's figures that the Windows build's rows stand beside.
struct ProgramFigures {
  std::optional<double> continuousPollsPerSecond;
  PeriodFigures comparedPeriods;  // at kComparedIntervalMs
  LatencyFigures scaleLatency;
};

struct BenchContext {
  BenchPlan plan;
  e2e::PrivateDesktop& desktop;
  Results& results;

  // A floor program (or the program itself, for start-up rounds) in the scratch folder, on
  // the private display, with the environment the program gets.
  std::unique_ptr<testsupport::ChildProcess> Spawn(const std::vector<std::string>& argv) const;
  // ":N" of the private display.
  std::string DisplayName() const;
  // A line on the terminal about what is being measured now, with the time since the start.
  void Say(const std::string& what) const;

  Clock::time_point started = Clock::now();
  ProgramFigures linuxProgram = {};
};

// Stretches of time over which a process's CPU and the polls at its responder are counted.
struct Stretch {
  double seconds = 0.0;
  std::size_t polls = 0;
  std::chrono::nanoseconds cpu{0};
  bool processGone = false;

  double CpuPercent() const;
  double CpuPerPollMs() const;  // 0 without polls
  double PollsPerSecond() const;
};

class StretchMeter {
 public:
  // Begins counting now; without a line, CPU only.
  StretchMeter(pid_t pid, const PolledLine* line) : StretchMeter(std::vector<pid_t>{pid}, line) {}
  // The CPU of every process in pids together: the first is the one measured, the others
  // serve it (Wine's server); the stretch counts as gone when any of them is.
  StretchMeter(std::vector<pid_t> pids, const PolledLine* line);
  // The first request counted and the requests so far.
  std::size_t FirstRequest() const { return firstRequest_; }
  Stretch End() const;

 private:
  std::vector<pid_t> pids_;
  const PolledLine* line_;
  std::size_t firstRequest_ = 0;
  Clock::time_point start_;
  std::chrono::nanoseconds cpu_{0};
  bool gone_ = false;
};

// A figure with its unit: "1.23 ms", "0.45 %".
std::string Ms(double value, int decimals = 2);
std::string Percent(double value, int decimals = 2);

// The cells of the table's figures, each "not measured" (or unmeasured) without one.
inline constexpr const char* kNotMeasured = "not measured";
std::string PollRate(const std::optional<Stretch>& stretch);  // "877/s"
std::string PollRate(std::optional<double> pollsPerSecond);
std::string CpuPerPoll(const std::optional<Stretch>& stretch);  // "0.295 ms"
// "+0.001 % (25.000 ms)"
std::string MeanError(const PeriodFigures& figures, const char* unmeasured = kNotMeasured);
std::string Tail(const PeriodFigures& figures, const char* unmeasured = kNotMeasured);
// value of figures, "late" when its rank fell on a late reply.
std::string Latency(const LatencyFigures& figures, double value);

}  // namespace bench
