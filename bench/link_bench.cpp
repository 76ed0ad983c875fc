#include "link_bench.h"

#include <cmath>
#include <optional>
#include <thread>

#include "bench_table.h"
#include "timing_stats.h"

#ifndef MELVIK_FLOOR_POLL_LOOP
#error "MELVIK_FLOOR_POLL_LOOP must name the poll loop floor"
#endif

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr int kContinuousIndex = 14;        // "Непрерывно"
constexpr double kTimerLimit = 1000.0;      // polls a second at 1 ms
constexpr double kContinuousTarget = 0.95;  // of the timer's limit
constexpr double kCpuPerPollRatio = 1.5;
constexpr double kMeanErrorTargetPercent = 0.5;
constexpr double kTailTargetMs = 1.0;
constexpr double kCpuAt300TargetPercent = 0.5;
constexpr auto kWarmUp = 1s;
constexpr auto kStopLimit = 5s;
constexpr auto kFloorStartLimit = 5s;
// The first requests after Start are left out: the first one comes at once.
constexpr std::size_t kWarmRequests = 3;
// A floor runs at most this long past what the plan needs, should it not be stopped.
constexpr int kFloorSpareSeconds = 60;
// The measured rate must be near the one chosen, or the keys chose another.
constexpr double kRateTolerance = 0.2;

struct FixedRate {
  int index;  // in the rate group
  int intervalMs;
  bool cpuRows;  // CPU per poll and CPU share are shown for this rate
};

const FixedRate kFixedRates[] = {{0, 25, true}, {3, 100, false}, {11, 300, true}};

const char* const kSleepFloorName = "bare PollRegister loop";
const char* const kTimerFloorName = "TTimer + PollRegister, no window";

std::unique_ptr<e2e::ChildProcess> SpawnPollFloor(BenchContext& context, const PollResponder& line,
                                                  int intervalMs, const char* pacing,
                                                  std::chrono::seconds runFor) {
  return context.Spawn({MELVIK_FLOOR_POLL_LOOP, line.Path(), std::to_string(intervalMs), pacing,
                        std::to_string(runFor.count() + kFloorSpareSeconds)});
}

// Stop focuses Start again; the closing sequence shows that the program took the key.
bool StopProgramTest(BenchContext& context, ProgramKeys& keys, const PollResponder& line) {
  const std::size_t closings = line.Closings();
  if (!keys.PressFocusedButton()) {
    context.results.AddNote("link test: " + keys.Error());
    return false;
  }
  const auto deadline = Clock::now() + kStopLimit;
  while (line.Closings() == closings && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
  if (line.Closings() == closings) {
    context.results.AddNote("link test: Stop sent no closing sequence within 5 s");
    return false;
  }
  return true;
}

// Polls of a process at its responder: kWarmUp after the first one, over window.
std::optional<Stretch> MeasurePolling(pid_t pid, const PollResponder& line,
                                      std::chrono::seconds window) {
  if (!line.WaitForRequests(
          line.Requests() + 1,
          std::chrono::duration_cast<std::chrono::milliseconds>(kFloorStartLimit))) {
    return std::nullopt;
  }
  std::this_thread::sleep_for(kWarmUp);
  const StretchMeter meter(pid, &line);
  std::this_thread::sleep_for(window);
  const Stretch stretch = meter.End();
  if (stretch.processGone || stretch.polls == 0) return std::nullopt;
  return stretch;
}

std::string Rate(const std::optional<Stretch>& s) {
  return s ? Fixed(s->PollsPerSecond(), 0) + "/s" : "not measured";
}

std::string CpuPerPoll(const std::optional<Stretch>& s) {
  return s ? Ms(s->CpuPerPollMs(), 3) : "not measured";
}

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
                 const PeriodRun& sleepFloor, const PeriodRun& timerFloor) {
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
  context.results.Add({"  second floor: " + std::string(kTimerFloorName), "", MeanError(timerFloor),
                       Ratio(program.periods.meanMs, timerFloor.periods.meanMs, 4), "", ""});
  context.results.Add(
      {"Request period" + at + ", p99 deviation", Tail(program), Tail(sleepFloor),
       Ratio(program.periods.p99DeviationMs, sleepFloor.periods.p99DeviationMs),
       "≤ " + Ms(kTailTargetMs, 1),
       Verdict(measured ? std::optional<bool>(program.periods.p99DeviationMs <= kTailTargetMs)
                        : std::nullopt)});
  context.results.Add({"  second floor: " + std::string(kTimerFloorName), "", Tail(timerFloor),
                       Ratio(program.periods.p99DeviationMs, timerFloor.periods.p99DeviationMs), "",
                       ""});
  if (measured && !NearNominal(program.periods, nominal)) {
    context.results.AddNote("rate" + at + ": the program's mean period is far from it; the keys " +
                            "may have chosen another rate");
  }
  if (!rate.cpuRows) return;
  const bool cpuMeasured = program.stretch && sleepFloor.stretch;
  const double programCpu = program.stretch ? program.stretch->CpuPerPollMs() : 0.0;
  const double floorCpu = sleepFloor.stretch ? sleepFloor.stretch->CpuPerPollMs() : 0.0;
  context.results.Add(
      {"CPU per poll" + at, program.stretch ? Ms(programCpu, 3) : "not measured",
       sleepFloor.stretch ? Ms(floorCpu, 3) : "not measured", Ratio(programCpu, floorCpu),
       "≤ " + Fixed(kCpuPerPollRatio, 1) + "× floor",
       Verdict(cpuMeasured ? std::optional<bool>(programCpu <= kCpuPerPollRatio * floorCpu)
                           : std::nullopt)});
  if (rate.intervalMs != 300) return;
  const double programShare = program.stretch ? program.stretch->CpuPercent() : 0.0;
  const double floorShare = sleepFloor.stretch ? sleepFloor.stretch->CpuPercent() : 0.0;
  context.results.Add(
      {"CPU" + at, program.stretch ? Percent(programShare, 3) : "not measured",
       sleepFloor.stretch ? Percent(floorShare, 3) : "not measured",
       Ratio(programShare, floorShare), "≤ " + Percent(kCpuAt300TargetPercent, 1),
       Verdict(program.stretch ? std::optional<bool>(programShare <= kCpuAt300TargetPercent)
                               : std::nullopt)});
}

}  // namespace

bool MeasureContinuous(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  const std::chrono::seconds window = context.plan.continuousWindow;
  std::optional<Stretch> programStretch;
  if (keys.ChooseRate(kContinuousIndex) && keys.PressFocusedButton()) {
    programStretch = MeasurePolling(program, lines.program, window);
  } else {
    context.results.AddNote("\"Непрерывно\": " + keys.Error());
    return false;
  }
  if (!StopProgramTest(context, keys, lines.program)) return false;

  std::optional<Stretch> loop;
  std::optional<Stretch> timer;
  {
    const auto floor = SpawnPollFloor(context, lines.sleepFloor, 0, "sleep", window);
    loop = MeasurePolling(floor->Pid(), lines.sleepFloor, window);
  }
  {
    const auto floor = SpawnPollFloor(context, lines.timerFloor, 1, "timer", window);
    timer = MeasurePolling(floor->Pid(), lines.timerFloor, window);
  }

  const double rate = programStretch ? programStretch->PollsPerSecond() : 0.0;
  const std::string seconds = std::to_string(window.count()) + " s";
  context.results.Add(
      {"Polls/s at \"Непрерывно\" (" + seconds + ", counted at the register)", Rate(programStretch),
       "1 ms timer's limit " + Fixed(kTimerLimit, 0) + "/s", Ratio(rate, kTimerLimit),
       "≥ " + Fixed(kContinuousTarget, 2) + "× the timer's limit",
       Verdict(programStretch ? std::optional<bool>(rate >= kContinuousTarget * kTimerLimit)
                              : std::nullopt)});
  context.results.Add({"  second floor: " + std::string(kSleepFloorName) + ", back to back", "",
                       Rate(loop), Ratio(rate, loop ? loop->PollsPerSecond() : 0.0), "", ""});
  context.results.Add({"  third floor: TTimer at 1 ms + PollRegister, no window", "", Rate(timer),
                       Ratio(rate, timer ? timer->PollsPerSecond() : 0.0), "", ""});
  const double programCpu = programStretch ? programStretch->CpuPerPollMs() : 0.0;
  const double loopCpu = loop ? loop->CpuPerPollMs() : 0.0;
  context.results.Add({"CPU per poll at \"Непрерывно\"", CpuPerPoll(programStretch),
                       CpuPerPoll(loop) + " back to back", Ratio(programCpu, loopCpu),
                       "≤ " + Fixed(kCpuPerPollRatio, 1) + "× floor",
                       Verdict(programStretch && loop
                                   ? std::optional<bool>(programCpu <= kCpuPerPollRatio * loopCpu)
                                   : std::nullopt)});
  context.results.Add({"  second floor: TTimer at 1 ms + PollRegister, no window", "",
                       CpuPerPoll(timer), Ratio(programCpu, timer ? timer->CpuPerPollMs() : 0.0),
                       "", ""});
  return true;
}

bool MeasureFixedRates(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  const std::size_t periods = context.plan.periods;
  for (const FixedRate& rate : kFixedRates) {
    const auto runLength = std::chrono::milliseconds{
        static_cast<std::int64_t>((periods + kWarmRequests + 2) * rate.intervalMs)};
    const auto runFor = std::chrono::ceil<std::chrono::seconds>(runLength);
    // Generous against a loaded machine, but bounded.
    const auto deadline = Clock::now() + runLength * 3 / 2 + 10s;
    if (!keys.ChooseRate(rate.index)) {
      context.results.AddNote(keys.Error());
      return false;
    }
    const auto sleepFloor =
        SpawnPollFloor(context, lines.sleepFloor, rate.intervalMs, "sleep", runFor);
    const auto timerFloor =
        SpawnPollFloor(context, lines.timerFloor, rate.intervalMs, "timer", runFor);
    if (!keys.PressFocusedButton()) {
      context.results.AddNote(keys.Error());
      return false;
    }
    PeriodRun runs[] = {{program, &lines.program, {}, {}, {}},
                        {sleepFloor->Pid(), &lines.sleepFloor, {}, {}, {}},
                        {timerFloor->Pid(), &lines.timerFloor, {}, {}, {}}};
    for (PeriodRun& run : runs) BeginRun(run, deadline);
    for (PeriodRun& run : runs) EndRun(run, periods, rate.intervalMs, deadline);
    if (!StopProgramTest(context, keys, lines.program)) return false;
    AddRateRows(context, rate, runs[0], runs[1], runs[2]);
  }
  return true;
}

}  // namespace bench
