#include "period_bench.h"

#include <cmath>
#include <optional>

#include "bench_table.h"
#include "timing_stats.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr double kMeanErrorTargetPercent = 0.5;
constexpr double kTailTargetMs = 1.0;
constexpr double kCpuShareTargetPercent = 0.5;
// The first requests after Start are left out: the first one comes at once.
constexpr std::size_t kWarmRequests = 3;
// The measured rate must be near the one chosen, or the keys chose another.
constexpr double kRateTolerance = 0.2;
// A run may take this much longer than planned on a loaded machine, and a little more.
constexpr int kSlackNumerator = 3;
constexpr int kSlackDenominator = 2;
constexpr auto kSlackAdded = 10s;

struct FixedRate {
  int index;  // in the rate group
  int intervalMs;
  bool cpuPerPollRow;
  bool cpuShareRow;
};

const FixedRate kFixedRates[] = {
    {.index = 0, .intervalMs = 25, .cpuPerPollRow = true, .cpuShareRow = false},
    {.index = 3, .intervalMs = 100, .cpuPerPollRow = false, .cpuShareRow = false},
    {.index = 11, .intervalMs = 300, .cpuPerPollRow = true, .cpuShareRow = true},
};

// One process polling at a fixed rate: where its measured run begins at the responder, and
// the CPU over it.
struct PeriodRun {
  pid_t pid = 0;
  const PollResponder* line = nullptr;
  std::optional<StretchMeter> meter;
  std::optional<Stretch> stretch;
  PeriodFigures periods;
};

bool BeginRun(PeriodRun& run, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (!run.line->WaitForRequests(run.line->Requests() + kWarmRequests, left)) return false;
  run.meter.emplace(run.pid, run.line);
  return true;
}

void EndRun(PeriodRun& run, std::size_t periods, double nominalMs, Clock::time_point deadline) {
  if (!run.meter) return;
  const std::size_t first = run.meter->FirstRequest();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  run.line->WaitForRequests(first + periods + 1, std::max(left, std::chrono::milliseconds{0}));
  const Stretch stretch = run.meter->End();
  if (!stretch.processGone && stretch.polls > 0) run.stretch = stretch;
  run.periods = SummarizePeriods(run.line->RequestTimes(first, first + periods + 1), nominalMs);
}

bool NearNominal(const PeriodFigures& figures, double nominalMs) {
  return figures.periods > 0 && std::abs(figures.meanMs - nominalMs) <= kRateTolerance * nominalMs;
}

std::string MeanError(const PeriodRun& run) {
  if (run.periods.periods == 0) return "not measured";
  return (run.periods.meanErrorPercent >= 0 ? "+" : "") + Percent(run.periods.meanErrorPercent, 3) +
         " (" + Ms(run.periods.meanMs, 3) + ")";
}

std::string Tail(const PeriodRun& run) {
  return run.periods.periods == 0 ? "not measured" : Ms(run.periods.p99DeviationMs, 3);
}

void AddRateRows(BenchContext& context, const FixedRate& rate, const PeriodRun& program,
                 const PeriodRun& sleepFloor, const PeriodRun& timerFloor,
                 const PeriodRun& windowFloor) {
  const std::string at = " at " + std::to_string(rate.intervalMs) + " ms";
  const bool measured = program.periods.periods > 0;
  const std::string count = std::to_string(program.periods.periods) + " periods";
  const double nominal = rate.intervalMs;
  context.results.Add(
      {"Request period" + at + ", mean error (" + count + ")", MeanError(program),
       MeanError(sleepFloor), Ratio(program.periods.meanMs, sleepFloor.periods.meanMs, 4),
       "within ±" + Percent(kMeanErrorTargetPercent, 1),
       Verdict(measured ? std::optional<bool>(std::abs(program.periods.meanErrorPercent) <=
                                              kMeanErrorTargetPercent)
                        : std::nullopt)});
  context.results.Add({"↳ second floor: " + std::string(kTimerFloorName), "", MeanError(timerFloor),
                       Ratio(program.periods.meanMs, timerFloor.periods.meanMs, 4), "", ""});
  context.results.Add(
      {"Request period" + at + ", p99 deviation", Tail(program), Tail(sleepFloor),
       Ratio(program.periods.p99DeviationMs, sleepFloor.periods.p99DeviationMs),
       "≤ " + Ms(kTailTargetMs, 1),
       Verdict(measured ? std::optional<bool>(program.periods.p99DeviationMs <= kTailTargetMs)
                        : std::nullopt)});
  context.results.Add({"↳ second floor: " + std::string(kTimerFloorName), "", Tail(timerFloor),
                       Ratio(program.periods.p99DeviationMs, timerFloor.periods.p99DeviationMs), "",
                       ""});
  if (measured && !NearNominal(program.periods, nominal)) {
    context.results.AddNote("rate" + at + ": the program's mean period is far from it; the keys " +
                            "may have chosen another rate");
  }
  if (!rate.cpuPerPollRow) return;
  const bool cpuMeasured = program.stretch && sleepFloor.stretch;
  const double programCpu = program.stretch ? program.stretch->CpuPerPollMs() : 0.0;
  const double floorCpu = sleepFloor.stretch ? sleepFloor.stretch->CpuPerPollMs() : 0.0;
  context.results.Add(
      {"CPU per poll" + at, program.stretch ? Ms(programCpu, 3) : "not measured",
       sleepFloor.stretch ? Ms(floorCpu, 3) : "not measured", Ratio(programCpu, floorCpu),
       "≤ " + Fixed(kCpuPerPollRatio, 1) + "× floor",
       Verdict(cpuMeasured ? std::optional<bool>(programCpu <= kCpuPerPollRatio * floorCpu)
                           : std::nullopt)});
  const double windowCpu = windowFloor.stretch ? windowFloor.stretch->CpuPerPollMs() : 0.0;
  context.results.Add({"↳ second floor: " + std::string(kWindowFloorName), "",
                       windowFloor.stretch ? Ms(windowCpu, 3) : "not measured",
                       Ratio(programCpu, windowCpu), "", ""});
  if (!rate.cpuShareRow) return;
  const double programShare = program.stretch ? program.stretch->CpuPercent() : 0.0;
  const double floorShare = sleepFloor.stretch ? sleepFloor.stretch->CpuPercent() : 0.0;
  context.results.Add(
      {"CPU" + at, program.stretch ? Percent(programShare, 3) : "not measured",
       sleepFloor.stretch ? Percent(floorShare, 3) : "not measured",
       Ratio(programShare, floorShare), "≤ " + Percent(kCpuShareTargetPercent, 1),
       Verdict(program.stretch ? std::optional<bool>(programShare <= kCpuShareTargetPercent)
                               : std::nullopt)});
}

}  // namespace

bool MeasureFixedRates(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  const std::size_t periods = context.plan.periods;
  for (const FixedRate& rate : kFixedRates) {
    const auto runLength = std::chrono::milliseconds{
        static_cast<std::int64_t>((periods + kWarmRequests + 2) * rate.intervalMs)};
    const auto runFor = std::chrono::ceil<std::chrono::seconds>(runLength);
    const auto deadline =
        Clock::now() + runLength * kSlackNumerator / kSlackDenominator + kSlackAdded;
    context.Say("request periods at " + std::to_string(rate.intervalMs) +
                " ms: " + std::to_string(periods) + " of the program and of each floor at once");
    if (!keys.ChooseRate(rate.index)) {
      context.results.AddNote(keys.Error());
      return false;
    }
    const auto sleepFloor =
        SpawnPollFloor(context, lines.sleepFloor, rate.intervalMs, "sleep", runFor);
    const auto timerFloor =
        SpawnPollFloor(context, lines.timerFloor, rate.intervalMs, "timer", runFor);
    const auto windowFloor =
        SpawnPollFloor(context, lines.windowFloor, rate.intervalMs, "window", runFor);
    if (!keys.PressFocusedButton()) {
      context.results.AddNote(keys.Error());
      return false;
    }
    PeriodRun runs[] = {{program, &lines.program, {}, {}, {}},
                        {sleepFloor->Pid(), &lines.sleepFloor, {}, {}, {}},
                        {timerFloor->Pid(), &lines.timerFloor, {}, {}, {}},
                        {windowFloor->Pid(), &lines.windowFloor, {}, {}, {}}};
    for (PeriodRun& run : runs) BeginRun(run, deadline);
    for (PeriodRun& run : runs) EndRun(run, periods, rate.intervalMs, deadline);
    if (!StopProgramTest(context, keys, lines.program)) return false;
    AddRateRows(context, rate, runs[0], runs[1], runs[2], runs[3]);
    if (rate.intervalMs == kComparedIntervalMs)
      context.linuxProgram.comparedPeriods = runs[0].periods;
  }
  return true;
}

}  // namespace bench
