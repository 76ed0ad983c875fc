/*
 * Starts the processes of a benchmark, measures how much CPU time and how many polls a stretch of
 * time took, and words the figures for output. A StretchMeter takes its first readings when it is
 * built, and End subtracts them from fresh ones. The rates are worked out from those differences,
 * and the text helpers show a fixed text where nothing was measured.
 */
#include "bench_context.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <utility>

#include "proc_reading.h"
#include "results.h"

namespace bench {

std::unique_ptr<testsupport::ChildProcess> BenchContext::Spawn(
    const std::vector<std::string>& argv) const {
  testsupport::SpawnOptions options;
  options.argv = argv;
  options.environment = desktop.Environment();
  options.workingDirectory = desktop.Scratch().string();
  return std::make_unique<testsupport::ChildProcess>(options);
}

// Returns the first matching entry without its prefix, or an empty string if there is none.
std::string BenchContext::DisplayName() const {
  constexpr std::string_view kDisplay = "DISPLAY=";
  for (const std::string& entry : desktop.Environment()) {
    if (entry.starts_with(kDisplay)) return entry.substr(kDisplay.size());
  }
  return {};
}

void BenchContext::Say(const std::string& what) const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started);
  // Seconds below ten get a leading zero, so 125 seconds read 2:05. The closing endl flushes, so
  // progress shows at once.
  std::cout << "bench_program [" << seconds.count() / 60 << ":"
            << (seconds.count() % 60 < 10 ? "0" : "") << seconds.count() % 60 << "] " << what
            << std::endl;
}

// Can exceed 100 because the CPU time is a sum over processes: two using 0.6 s each within one
// second give 120.
double Stretch::CpuPercent() const { return seconds > 0.0 ? 100.0 * Seconds(cpu) / seconds : 0.0; }

double Stretch::CpuPerPollMs() const {
  return polls > 0 ? Milliseconds(cpu) / static_cast<double>(polls) : 0.0;
}

double Stretch::PollsPerSecond() const {
  return seconds > 0.0 ? static_cast<double>(polls) / seconds : 0.0;
}

namespace {

// The CPU of every process together; empty when any of them is gone.
std::optional<std::chrono::nanoseconds> CpuOfAll(const std::vector<pid_t>& pids) {
  std::chrono::nanoseconds total{0};
  for (const pid_t pid : pids) {
    const std::optional<std::chrono::nanoseconds> cpu = ProcessCpuFine(pid);
    // A partial sum would pass for low usage, so one missing process voids the total.
    if (!cpu) return std::nullopt;
    total += *cpu;
  }
  return total;
}

}  // namespace

// The line may be null, which leaves the polls uncounted; otherwise it must outlive the meter,
// which keeps only the pointer.
StretchMeter::StretchMeter(std::vector<pid_t> pids, const PolledLine* line)
    : pids_(std::move(pids)), line_(line) {
  firstRequest_ = line_ != nullptr ? line_->Requests() : 0;
  const std::optional<std::chrono::nanoseconds> cpu = CpuOfAll(pids_);
  gone_ = !cpu;
  cpu_ = cpu.value_or(std::chrono::nanoseconds{0});
  start_ = Clock::now();
}

Stretch StretchMeter::End() const {
  Stretch stretch;
  const std::optional<std::chrono::nanoseconds> cpu = CpuOfAll(pids_);
  stretch.seconds = bench::Seconds(Clock::now() - start_);
  // Check this flag before using cpu: if the first reading failed, cpu_ is zero and the difference
  // is no measure of the stretch.
  stretch.processGone = gone_ || !cpu;
  if (cpu) stretch.cpu = *cpu - cpu_;
  if (line_ != nullptr) stretch.polls = line_->Requests() - firstRequest_;
  return stretch;
}

std::string Ms(double value, int decimals) { return Fixed(value, decimals) + " ms"; }

std::string Percent(double value, int decimals) { return Fixed(value, decimals) + " %"; }

std::string PollRate(const std::optional<Stretch>& stretch) {
  return stretch ? Fixed(stretch->PollsPerSecond(), 0) + "/s" : kNotMeasured;
}

std::string PollRate(std::optional<double> pollsPerSecond) {
  return pollsPerSecond ? Fixed(*pollsPerSecond, 0) + "/s" : kNotMeasured;
}

std::string CpuPerPoll(const std::optional<Stretch>& stretch) {
  return stretch ? Ms(stretch->CpuPerPollMs(), 3) : kNotMeasured;
}

std::string MeanError(const PeriodFigures& figures, const char* unmeasured) {
  if (figures.periods == 0) return unmeasured;
  // Only the plus sign is added here, as a negative number brings its own.
  return (figures.meanErrorPercent >= 0 ? "+" : "") + Percent(figures.meanErrorPercent, 3) + " (" +
         Ms(figures.meanMs, 3) + ")";
}

std::string Tail(const PeriodFigures& figures, const char* unmeasured) {
  return figures.periods == 0 ? unmeasured : Ms(figures.p99DeviationMs, 3);
}

std::string Latency(const LatencyFigures& figures, double value) {
  if (figures.replies + figures.late == 0) return kNotMeasured;
  // An infinite value stands for a reply that counts as late, so it is shown as a word.
  return std::isinf(value) ? "late" : Ms(value, 3);
}

}  // namespace bench
