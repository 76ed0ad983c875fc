/*
 * Runs one round per entry of kFixedRates, in which the program and three floor processes poll
 * side by side. Each process has a PeriodRun, which BeginRun, EndRun and the write trace fill in
 * turn and the row functions turn into results. A run's position in the array is its identity:
 * program, sleep, timer, window. The trace starts after the runs have begun and finishes after
 * they have ended, so the program's test is stopped only then. A figure that could not be taken
 * keeps its default and does not end the round.
 */
#include "period_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results.h"
#include "sleep_lateness.h"
#include "timing_stats.h"
#include "write_periods.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr double kMeanErrorTargetPercent = 0.5;
// An absolute bound, the same at each rate: 4 % of a 25 ms period but only a third of a percent of
// a 300 ms one. The bound on the mean scales with the rate instead, to 0.125 ms and 1.5 ms.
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
// The trace begins after the measured run has; it waits for this many polls beyond the
// periods, for the poll it began in and the one whose start it cannot see.
constexpr std::size_t kTraceSpareRequests = 3;
constexpr const char* kNeedsTracefs = "not measured (needs tracefs as root)";

// index and intervalMs must belong to the same radio button: the keys use the first, the floors
// and the error figures the second, and nothing derives one from the other. cpuShareRow takes
// effect only together with cpuPerPollRow, because AddCpuRows returns early without that.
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
// The rate under whose period rows the machine's own limit stands, measured beside it.
constexpr int kMachineRowIntervalMs = 25;

// One process polling at a fixed rate: where its measured run begins at the responder, and
// the CPU over it; its periods at the responder and at its own writes.
struct PeriodRun {
  pid_t pid = 0;
  const PollResponder* line = nullptr;
  // Empty when the warm-up requests did not come in time; EndRun then leaves the run as it is.
  std::optional<StretchMeter> meter;
  std::optional<Stretch> stretch;
  PeriodFigures periods;
  PeriodFigures writes;
  std::size_t tracedFrom = 0;  // the requests at the responder when the trace began
};

PeriodRun RunOf(pid_t pid, const PollResponder& line) {
  PeriodRun run;
  run.pid = pid;
  run.line = &line;
  return run;
}

// What the trace of one rate's writes came to, for the rows and the notes.
struct WriteTraceOutcome {
  TraceStart start;
  std::uint64_t lost = 0;
};

// Waits for requests beyond those already counted and only then starts the meter, which keeps the
// warm-up polls out of both the periods and the CPU time. On a timeout the meter stays empty, and
// EndRun goes by that; the caller does not look at the result.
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
  // A number of periods needs one more request time: with first = 3 and 100 periods this waits for
  // 104 requests, and the summary below reads those numbered 3 to 103. The result is not looked
  // at, so a poller that fell short is summarized from the requests it did make. A deadline
  // already past gives a wait of zero, not a negative one.
  run.line->WaitForRequests(first + periods + 1, std::max(left, std::chrono::milliseconds{0}));
  const Stretch stretch = run.meter->End();
  // A process that is gone loses only its CPU figures; the responder still has its request times,
  // which are summarized below.
  if (!stretch.processGone && stretch.polls > 0) run.stretch = stretch;
  run.periods = SummarizePeriods(run.line->RequestTimes(first, first + periods + 1), nominalMs);
}

// At 25 ms the tolerance accepts means from 20 to 30 ms. A run without periods counts as not near,
// so the caller tests for that case first.
bool NearNominal(const PeriodFigures& figures, double nominalMs) {
  return figures.periods > 0 && std::abs(figures.meanMs - nominalMs) <= kRateTolerance * nominalMs;
}

// Without periods there is nothing to judge, and an empty result keeps that apart from a missed
// target. The error's sign is dropped, so polling too fast misses the target just as polling too
// slowly does.
std::optional<bool> MeanMet(const PeriodFigures& figures) {
  if (figures.periods == 0) return std::nullopt;
  return std::abs(figures.meanErrorPercent) <= kMeanErrorTargetPercent;
}

std::optional<bool> TailMet(const PeriodFigures& figures) {
  if (figures.periods == 0) return std::nullopt;
  return figures.p99DeviationMs <= kTailTargetMs;
}

// The pollers are listed in the order of runs; FinishWriteTrace relies on this when it hands the
// figures back by index.
void StartWriteTrace(PollerWrites& writes, std::span<PeriodRun> runs, WriteTraceOutcome& outcome) {
  std::vector<Poller> pollers;
  for (PeriodRun& run : runs) {
    pollers.push_back({run.pid, run.line->Path()});
    run.tracedFrom = run.line->Requests();
  }
  outcome.start = writes.Start(pollers);
}

void FinishWriteTrace(PollerWrites& writes, std::span<PeriodRun> runs, WriteTraceOutcome& outcome,
                      std::size_t periods, int intervalMs, Clock::time_point deadline) {
  if (outcome.start.failure != TraceFailure::None) return;
  for (const PeriodRun& run : runs) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The trace began later than the measured runs, so the requests that EndRun waited for may not
    // be enough. With tracedFrom = 5 and 100 periods this waits for 108 requests.
    run.line->WaitForRequests(run.tracedFrom + periods + kTraceSpareRequests,
                              std::max(left, std::chrono::milliseconds{0}));
  }
  const PollerWrites::Figures figures =
      writes.Finish(periods, std::chrono::milliseconds{intervalMs});
  outcome.lost = figures.lost;
  for (std::size_t i = 0; i < figures.periods.size() && i < runs.size(); ++i) {
    runs[i].writes = figures.periods[i];
  }
}

// A row has one floor column, so each figure takes two rows: the first sets the program against
// the sleep floor and carries target and verdict, the second adds only the timer floor and the
// ratio to it. Both means lie close to the nominal period, so their ratio is near 1 and a
// difference of 0.5 % shows as 1.005.
void AddRegisterRows(BenchContext& context, const std::string& at, const PeriodRun& program,
                     const PeriodRun& sleepFloor, const PeriodRun& timerFloor) {
  const std::string count = std::to_string(program.periods.periods) + " periods";
  context.results.Add(
      {"Request period" + at + ", mean error (" + count + ")", MeanError(program.periods),
       MeanError(sleepFloor.periods), Ratio(program.periods.meanMs, sleepFloor.periods.meanMs, 4),
       "within ±" + Percent(kMeanErrorTargetPercent, 1), Verdict(MeanMet(program.periods))});
  context.results.Add({"↳ second floor: " + std::string(kTimerFloorName), "",
                       MeanError(timerFloor.periods),
                       Ratio(program.periods.meanMs, timerFloor.periods.meanMs, 4), "", ""});
  context.results.Add({"Request period" + at + ", p99 deviation", Tail(program.periods),
                       Tail(sleepFloor.periods),
                       Ratio(program.periods.p99DeviationMs, sleepFloor.periods.p99DeviationMs),
                       "≤ " + Ms(kTailTargetMs, 1), Verdict(TailMet(program.periods))});
  context.results.Add(
      {"↳ second floor: " + std::string(kTimerFloorName), "", Tail(timerFloor.periods),
       Ratio(program.periods.p99DeviationMs, timerFloor.periods.p99DeviationMs), "", ""});
}

void AddWriteRows(BenchContext& context, const std::string& at, const WriteTraceOutcome& trace,
                  const PeriodRun& program, const PeriodRun& sleepFloor,
                  const PeriodRun& timerFloor) {
  const char* unmeasured =
      trace.start.failure == TraceFailure::Unavailable ? kNeedsTracefs : kNotMeasured;
  const PeriodFigures& writes = program.writes;
  const std::string count = std::to_string(writes.periods) + " periods";
  context.results.Add(
      {"Request period" + at + ", mean error at the program's writes (" + count + ")",
       MeanError(writes, unmeasured), MeanError(sleepFloor.writes, unmeasured),
       Ratio(writes.meanMs, sleepFloor.writes.meanMs, 4),
       "within ±" + Percent(kMeanErrorTargetPercent, 1), Verdict(MeanMet(writes))});
  context.results.Add({"↳ second floor: " + std::string(kTimerFloorName), "",
                       MeanError(timerFloor.writes, unmeasured),
                       Ratio(writes.meanMs, timerFloor.writes.meanMs, 4), "", ""});
  context.results.Add({"Request period" + at + ", p99 deviation at the program's writes",
                       Tail(writes, unmeasured), Tail(sleepFloor.writes, unmeasured),
                       Ratio(writes.p99DeviationMs, sleepFloor.writes.p99DeviationMs),
                       "≤ " + Ms(kTailTargetMs, 1), Verdict(TailMet(writes))});
  context.results.Add({"↳ second floor: " + std::string(kTimerFloorName), "",
                       Tail(timerFloor.writes, unmeasured),
                       Ratio(writes.p99DeviationMs, timerFloor.writes.p99DeviationMs), "", ""});
}

// Beside the period rows: no period of any process here can deviate less than this loop's
// wake-ups come late.
void AddMachineRow(BenchContext& context, int intervalMs, const LatenessFigures& machine) {
  const std::string what =
      "Machine: bare clock_nanosleep(TIMER_ABSTIME) loop every " + std::to_string(intervalMs) +
      " ms at " + (machine.scheduling.empty() ? "the polls' priority" : machine.scheduling) +
      ", wake-up lateness median / p99 (" + std::to_string(machine.wakeUps) + " wake-ups)";
  const std::string figures = machine.wakeUps == 0
                                  ? std::string(kNotMeasured)
                                  : Ms(machine.medianMs, 3) + " / " + Ms(machine.p99Ms, 3);
  context.results.Add({what, "", figures, "", "", ""});
}

void AddCpuRows(BenchContext& context, const FixedRate& rate, const std::string& at,
                const PeriodRun& program, const PeriodRun& sleepFloor,
                const PeriodRun& windowFloor) {
  if (!rate.cpuPerPollRow) return;
  // 0.0 marks a missing stretch here. The cells test the stretch itself, and so say that nothing
  // was measured instead of showing a cost of zero.
  const double programCpu = program.stretch ? program.stretch->CpuPerPollMs() : 0.0;
  const double windowCpu = windowFloor.stretch ? windowFloor.stretch->CpuPerPollMs() : 0.0;
  const double floorCpu = sleepFloor.stretch ? sleepFloor.stretch->CpuPerPollMs() : 0.0;
  // This target is relative to the window floor, so the verdict needs both stretches. The share
  // target further down is a fixed percentage and needs the program's alone.
  const bool cpuMeasured = program.stretch && windowFloor.stretch;
  context.results.Add(
      {"CPU per poll" + at + "; floor: " + kWindowFloorName,
       program.stretch ? Ms(programCpu, 3) : kNotMeasured,
       windowFloor.stretch ? Ms(windowCpu, 3) : kNotMeasured, Ratio(programCpu, windowCpu),
       "≤ " + Fixed(kCpuPerPollRatio, 1) + "× floor",
       Verdict(cpuMeasured ? std::optional<bool>(programCpu <= kCpuPerPollRatio * windowCpu)
                           : std::nullopt)});
  context.results.Add({"↳ " + std::string(kSleepFloorName) + " (information)", "",
                       sleepFloor.stretch ? Ms(floorCpu, 3) : kNotMeasured,
                       Ratio(programCpu, floorCpu), "", ""});
  if (!rate.cpuShareRow) return;
  const double programShare = program.stretch ? program.stretch->CpuPercent() : 0.0;
  const double floorShare = sleepFloor.stretch ? sleepFloor.stretch->CpuPercent() : 0.0;
  context.results.Add(
      {"CPU" + at, program.stretch ? Percent(programShare, 3) : kNotMeasured,
       sleepFloor.stretch ? Percent(floorShare, 3) : kNotMeasured, Ratio(programShare, floorShare),
       "≤ " + Percent(kCpuShareTargetPercent, 1),
       Verdict(program.stretch ? std::optional<bool>(programShare <= kCpuShareTargetPercent)
                               : std::nullopt)});
}

// A failed or short trace is told once, not at every rate.
void NoteTrace(BenchContext& context, const std::string& at, const WriteTraceOutcome& trace,
               std::string& lastNote) {
  // The text for a failure names no rate, so the same failure at the next rate gives the same note
  // and is dropped. The text for lost writes does name the rate and is told for each.
  std::string note;
  if (trace.start.failure != TraceFailure::None) {
    note = "periods at the writes not measured: " + trace.start.reason;
  } else if (trace.lost > 0) {
    note = "write trace" + at + ": " + std::to_string(trace.lost) +
           " writes dropped, the periods at the writes are short of them";
  }
  if (note.empty() || note == lastNote) return;
  context.results.AddNote(note);
  lastNote = note;
}

}  // namespace

bool MeasureFixedRates(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  const std::size_t periods = context.plan.periods;
  std::string lastTraceNote;
  for (const FixedRate& rate : kFixedRates) {
    // Two intervals are planned beyond the warm-up and the periods. For 1000 periods at 25 ms that
    // is 1005 × 25 = 25125 ms: the floors are told to run for 26 s, and the deadline is one and a
    // half times the length plus 10 s, about 47.7 s from now.
    const auto runLength = std::chrono::milliseconds{
        static_cast<std::int64_t>((periods + kWarmRequests + 2) * rate.intervalMs)};
    const auto runFor = std::chrono::ceil<std::chrono::seconds>(runLength);
    const auto deadline =
        Clock::now() + runLength * kSlackNumerator / kSlackDenominator + kSlackAdded;
    context.Say("request periods at " + std::to_string(rate.intervalMs) +
                " ms: " + std::to_string(periods) + " of the program and of each floor at once");
    // Needs the program idle with the focus on Start, which is the state each round has to leave
    // for the next.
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
    PeriodRun runs[] = {RunOf(program, lines.program), RunOf(sleepFloor->Pid(), lines.sleepFloor),
                        RunOf(timerFloor->Pid(), lines.timerFloor),
                        RunOf(windowFloor->Pid(), lines.windowFloor)};
    for (PeriodRun& run : runs) BeginRun(run, deadline);
    PollerWrites writes;
    WriteTraceOutcome trace;
    if (context.plan.trace) StartWriteTrace(writes, runs, trace);
    // Started only at the rate whose rows it accompanies. Finish is called at each rate
    // regardless, but its figures are used only at that one.
    SleepLatenessProbe machine;
    if (rate.intervalMs == kMachineRowIntervalMs)
      machine.Start(std::chrono::milliseconds{rate.intervalMs}, periods);
    for (PeriodRun& run : runs) EndRun(run, periods, rate.intervalMs, deadline);
    if (context.plan.trace)
      FinishWriteTrace(writes, runs, trace, periods, rate.intervalMs, deadline);
    const LatenessFigures lateness = machine.Finish();
    // Must come after the trace is finished, which still waits for polls of the program. A failure
    // here drops the round's rows, since they are added only afterwards.
    if (!StopProgramTest(context, keys, lines.program)) return false;
    const std::string at = " at " + std::to_string(rate.intervalMs) + " ms";
    AddRegisterRows(context, at, runs[0], runs[1], runs[2]);
    if (context.plan.trace) AddWriteRows(context, at, trace, runs[0], runs[1], runs[2]);
    if (rate.intervalMs == kMachineRowIntervalMs) AddMachineRow(context, rate.intervalMs, lateness);
    // The rows stand even then; the note only warns the reader. Without periods there is no mean
    // to compare, hence the first test.
    if (runs[0].periods.periods > 0 && !NearNominal(runs[0].periods, rate.intervalMs)) {
      context.results.AddNote("rate" + at + ": the program's mean period is far from it; the " +
                              "keys may have chosen another rate");
    }
    AddCpuRows(context, rate, at, runs[0], runs[1], runs[3]);
    if (context.plan.trace) NoteTrace(context, at, trace, lastTraceNote);
    if (rate.intervalMs == kComparedIntervalMs)
      context.linuxProgram.comparedPeriods = runs[0].periods;
  }
  return true;
}

}  // namespace bench
