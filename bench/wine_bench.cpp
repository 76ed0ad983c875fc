/*
 * Measures the Windows build under Wine against small Win32 programs under the same Wine server,
 * and writes the rows and notes. MeasureWindowsBuild sets up Wine, its serial ports and the floor
 * programs, then runs the stages in order: start-up rounds, continuous polling, two fixed rates
 * and the scale test. Results gather in two WindowsFigures, one for the program and one for the
 * floors, and the Add functions turn them into rows afterwards, however far the stages got. In the
 * polling stages program and floor take turns on one line, so the program's test has to be stopped
 * before the floor starts.
 */
#include "wine_bench.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "link_steps.h"
#include "map_watch.h"
#include "program_keys.h"
#include "results.h"
#include "window_bench.h"
#include "wine_program.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

// The index picks the rate in the program's window and the interval drives the floor and judges
// the periods, so the two must mean the same rate.
struct FixedRate {
  int index;  // in the rate group
  int intervalMs;
};
constexpr FixedRate kComparedRate{.index = 0, .intervalMs = kComparedIntervalMs};
constexpr FixedRate kSlowRate{.index = 11, .intervalMs = 300};

// The one target here that is a lower bound: with the loop at 100 polls/s the program needs at
// least 90.
constexpr double kPollRateTarget = 0.9;    // at least, of the bare Win32 loop
constexpr double kCpuPerPollTarget = 1.2;  // at most, of the bare Win32 loop
constexpr double kStartUpTarget = 1.5;     // at most, of the empty Win32 window
constexpr double kResidentTarget = 1.3;    // at most, of the empty Win32 window
constexpr int kRatioDecimals = 3;
// Requests let through before a fixed-rate measurement starts, so that the first ones after a
// start do not count.
constexpr std::size_t kWarmRequests = 3;
// A loaded machine may stretch a run by half, and a little more.
constexpr int kSlackNumerator = 3;
// Used as a fraction on whole milliseconds, so the multiplication has to come first; 3 / 2 on its
// own would be 1.
constexpr int kSlackDenominator = 2;
constexpr auto kSlackAdded = 10s;
// Time for the scale floor to come up before requests go out to it.
constexpr auto kSettle = 1500ms;
constexpr auto kFinishSpare = 20s;
// A Win32 floor polls this long past what its run needs, should it not be stopped first.
constexpr auto kFloorSpare = 60s;
// Wine maps a window later than a native program does, the first time of a run most of all.
constexpr auto kMapLimit = 30s;
// Counted from the map, not from exec as in the native rounds; the row's title spells it out as
// 1.5 s.
constexpr auto kResidentAfterMap = 1500ms;
constexpr std::uint32_t kScaleSeed = 13;
// The two scale lines share one plan but for the seed.
constexpr std::uint32_t kFloorScaleSeed = 17;
const char* const kWeight = "012,500";
const char* const kPrefix = "Windows build under Wine: ";
// Xlib rebuilds its resource database at every lookup while a display has none, and Wine looks
// one up at every font it selects into a DC; a desktop session always has some (xrdb), and
// Windows has no such cost. One resource that nothing reads ends it for every program alike.
const char* const kDesktopResources = "melvik-bench.session:\tloaded\n";

// The two parts can be filled independently: periods may hold figures while stretch is empty,
// because the process had gone or no poll was counted.
struct RateFigures {
  PeriodFigures periods;
  std::optional<Stretch> stretch;
};

// One side of the Windows rows: the program's or its floors'.
struct WindowsFigures {
  StartFigures start;
  // Empty until its stage has run. An empty optional on either side keeps the verdict from being
  // worked out of zeros.
  std::optional<Stretch> continuous;
  RateFigures compared;
  RateFigures slow;
  std::optional<LatencyFigures> scaleLatency;
  std::size_t scaleRequests = 0;
  std::size_t scaleWrong = 0;
};

// What the Windows rows need of Wine, the programs and the lines.
struct WindowsRun {
  // Context and wine are held by reference, and the start-up lambdas refer to the run in turn, so
  // neither may outlive the call that made them.
  BenchContext& context;
  WineProgram& wine;
  WindowsLines lines;
  // The three floor paths are empty at first and filled in once Wine is up, so the stages may run
  // only after that.
  std::string floorWindow;
  std::string floorCopy;
  std::string floorPort;
  pid_t server = 0;

  // Under Wine part of a program's work is done in the server process, so its CPU is metered along
  // with the program's. A server of 0 means it was not found, and the pid is then metered alone.
  std::vector<pid_t> WithServer(pid_t pid) const {
    if (server == 0) return {pid};
    return {pid, server};
  }
  void Note(const std::string& text) const { context.results.AddNote(std::string(kPrefix) + text); }
};

// The longest a fixed-rate run may take before it is given up. For 100 periods at 300 ms: 100 + 3
// + 2 intervals make 31,500 ms, half as much again 47,250 ms, and with the 10 s added 57,250 ms.
std::chrono::milliseconds RunLimit(std::size_t periods, int intervalMs) {
  const auto runLength = std::chrono::milliseconds{
      static_cast<std::int64_t>((periods + kWarmRequests + 2) * intervalMs)};
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      runLength * kSlackNumerator / kSlackDenominator + kSlackAdded);
}

// The periods and the CPU of whoever polls line at a fixed rate now, from a few requests on.
RateFigures RunAtRate(const std::vector<pid_t>& pids, const PollResponder& line,
                      const FixedRate& rate, std::size_t periods) {
  // One deadline covers both waits, so a slow warm-up leaves less time for the periods and the
  // whole never takes longer than RunLimit allows.
  const auto deadline = Clock::now() + RunLimit(periods, rate.intervalMs);
  const auto left = [&deadline] {
    // Past the deadline the difference turns negative; the wait gets zero instead.
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                    std::chrono::milliseconds{0});
  };
  RateFigures figures;
  // Counted from the requests the line has seen so far, since earlier stages used the same line.
  // If they do not come in time, both parts of the figures stay empty.
  if (!line.WaitForRequests(line.Requests() + kWarmRequests, left())) return figures;
  // Started after the warm-up, so CPU and periods cover the same part of the run.
  const StretchMeter meter(pids, &line);
  const std::size_t first = meter.FirstRequest();
  // A number of periods needs one request more: 100 periods lie between 101 requests. Running out
  // of time here is no failure; the figures then rest on the requests that did arrive.
  line.WaitForRequests(first + periods + 1, left());
  const Stretch stretch = meter.End();
  // A stretch without polls has no CPU per poll, and one whose process has gone has no full CPU
  // reading, so neither is kept.
  if (!stretch.processGone && stretch.polls > 0) figures.stretch = stretch;
  figures.periods =
      SummarizePeriods(line.RequestTimes(first, first + periods + 1), rate.intervalMs);
  return figures;
}

// Starts the bare loop on COM1, the port mapped to the line the program's own test uses. An
// interval of 0 is what the continuous stage passes. The caller has to hold the returned child for
// as long as it measures.
std::unique_ptr<testsupport::ChildProcess> SpawnPollFloor(const WindowsRun& run, int intervalMs,
                                                          std::chrono::milliseconds runFor) {
  // The loop takes whole seconds, so the time is rounded up, never down: 57,250 ms and the 60 s
  // spare become 118 s.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(runFor + kFloorSpare);
  return run.wine.Spawn(
      {run.floorPort, "poll", "COM1", std::to_string(intervalMs), std::to_string(seconds.count())});
}

// Start-up rounds for the three Windows programs. They run before the program is started for the
// later stages, so no long-running copy of it sits beside them.
void MeasureStarts(const WindowsRun& run, WindowsFigures& program, WindowsFigures& floor,
                   StartFigures& copy) {
  run.context.Say(std::string(kPrefix) +
                  "start-up: " + std::to_string(run.context.plan.startUpRounds) +
                  " rounds of the program, the plain Win32 copy and the empty Win32 window");
  // The path is copied into the lambda because the argument is gone by the time of the first
  // start; the run is only referred to, as it lives through the rounds.
  const auto spawner = [&run](const std::string& exe) {
    return StartedProcess{[&run, exe] { return run.wine.Spawn({exe}); },
                          [&run] { return run.server; }};
  };
  // The last value makes the memory reading count from the map. Windows appear late under Wine,
  // and a point counted from exec could fall before or just at the map.
  const StartRounds rounds{run.context.plan.startUpRounds,
                           std::chrono::duration_cast<std::chrono::milliseconds>(kMapLimit),
                           kResidentAfterMap, true};
  // Calls the public function of bench, not this one: plain lookup stops at the name in the
  // unnamed namespace, and the other is found through the namespace of its arguments. The results
  // keep the order of the list.
  const std::vector<StartFigures> figures = MeasureStarts(
      run.context,
      {spawner(run.wine.ProgramPath()), spawner(run.floorCopy), spawner(run.floorWindow)}, rounds);
  program.start = figures[0];
  copy = figures[1];
  floor.start = figures[2];
  if (figures[0].failed + figures[1].failed + figures[2].failed > 0) {
    run.Note("start-up: " + std::to_string(figures[0].failed) + " of the program's, " +
             std::to_string(figures[1].failed) + " of the plain Win32 copy's and " +
             std::to_string(figures[2].failed) +
             " of the empty window's starts mapped no window within 30 s");
  }
}

// Returns false when the program could not be driven, which ends the later stages too. Figures
// already stored stay: if stopping the test fails, the program's side is kept and the floor's is
// empty.
bool MeasureContinuous(const WindowsRun& run, ProgramKeys& keys, WindowsFigures& program,
                       WindowsFigures& floor) {
  const std::chrono::seconds window = run.context.plan.continuousWindow;
  run.context.Say(std::string(kPrefix) +
                  std::string("\"Непрерывно\": the program, then the bare Win32 loop"));
  // The press goes to whatever has the focus after the rate is chosen, so nothing may come between
  // the two calls that moves it.
  if (!keys.ChooseRate(kContinuousIndex) || !keys.PressFocusedButton()) {
    run.Note("\"Непрерывно\": " + keys.Error());
    return false;
  }
  program.continuous = MeasurePolling(run.WithServer(run.wine.Pid()), run.lines.link, window);
  // Program and floor use the same line, and with both polling at once the requests could not be
  // told apart.
  if (!StopProgramTest(run.context, keys, run.lines.link)) return false;
  // The loop gets the length of the window plus the spare, which covers the time until the
  // metering begins. It is held to the end of the function, past the metering.
  const auto loop = SpawnPollFloor(run, 0, window);
  floor.continuous = MeasurePolling(run.WithServer(loop->Pid()), run.lines.link, window);
  return true;
}

// The fixed-rate twin of MeasureContinuous, with the same order: drive the program, measure it,
// stop it, then measure the floor on the freed line.
bool MeasureRate(const WindowsRun& run, ProgramKeys& keys, const FixedRate& rate,
                 std::size_t periods, RateFigures& program, RateFigures& floor) {
  run.context.Say(std::string(kPrefix) + std::to_string(periods) + " polls at " +
                  std::to_string(rate.intervalMs) + " ms: the program, then the bare Win32 loop");
  if (!keys.ChooseRate(rate.index) || !keys.PressFocusedButton()) {
    run.Note(std::to_string(rate.intervalMs) + " ms: " + keys.Error());
    return false;
  }
  program = RunAtRate(run.WithServer(run.wine.Pid()), run.lines.link, rate, periods);
  if (!StopProgramTest(run.context, keys, run.lines.link)) return false;
  // Given the same limit as RunAtRate works out for itself, plus the spare, so the loop should not
  // run out while it is being measured.
  const auto loop = SpawnPollFloor(run, rate.intervalMs, RunLimit(periods, rate.intervalMs));
  floor = RunAtRate(run.WithServer(loop->Pid()), run.lines.link, rate, periods);
  return true;
}

// Copies one line's outcome into one side's figures, so that program and floor are summed up in
// the same way.
void KeepScale(const ScaleRequestResults& results, WindowsFigures& figures) {
  figures.scaleLatency = SummarizeLatencies(results.latenciesMs, results.late);
  figures.scaleRequests = results.requests;
  figures.scaleWrong = results.wrong;
}

// Here program and floor are measured at the same time, which works because each answers on a line
// of its own. That halves the waiting and puts both under the same load.
bool MeasureScale(const WindowsRun& run, ProgramKeys& keys, WindowsFigures& program,
                  WindowsFigures& floor) {
  BenchContext& context = run.context;
  context.Say(std::string(kPrefix) + std::to_string(context.plan.scaleRequests) +
              " weight requests 350–1,000 ms apart to the program and the bare Win32 loop");
  if (!keys.OpenScaleWindow() || !keys.StartScaleTest()) {
    run.Note("scale test: " + keys.Error());
    return false;
  }
  ScaleRequestPlan plan;
  plan.count = context.plan.scaleRequests;
  plan.expectWeight = kWeight;
  // The worst case is the longest spacing for every request, plus the spare. With 200 requests at
  // most 1,000 ms apart that makes 220 s, and the floor is told to run for 280 s.
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(
      plan.longestSpacing * static_cast<std::int64_t>(plan.count) + kFinishSpare);
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit + kFloorSpare);
  // COM3 is mapped to the floor's scale line; the program's scale line is on port 2.
  const auto loop =
      run.wine.Spawn({run.floorPort, "scale", "COM3", std::to_string(seconds.count())});
  std::this_thread::sleep_for(kSettle);
  plan.seed = kScaleSeed;
  run.lines.scale.Begin(plan);
  plan.seed = kFloorScaleSeed;
  run.lines.floorScale.Begin(plan);
  // Both lines have been started by now, so one deadline serves for both: the second wait gets
  // what the first left over, or zero.
  const auto deadline = Clock::now() + limit;
  run.lines.scale.WaitUntilFinished(limit);
  run.lines.floorScale.WaitUntilFinished(
      std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
               std::chrono::milliseconds{0}));
  // Both lines are stopped before either is read, so the results no longer change.
  run.lines.scale.Stop();
  run.lines.floorScale.Stop();
  // Kept before the windows are closed, so a failure to close them costs a note but not the
  // figures.
  KeepScale(run.lines.scale.Results(), program);
  KeepScale(run.lines.floorScale.Results(), floor);
  if (!keys.StopScaleTest() || !keys.CloseScaleWindow()) {
    run.Note("scale test: " + keys.Error());
    return false;
  }
  return true;
}

// A ratio row with a target: at most (or, with atLeast, at least) target × the floor.
void AddTargetRow(BenchContext& context, const std::string& what, const std::string& program,
                  const std::string& floor, double programValue, double floorValue, bool measured,
                  double target, bool atLeast = false) {
  // Worked out even when a side is missing, but handed on only if measured is true. With a floor
  // of 50, at least 0.9 means 45 or more and at most 1.2 means 60 or less.
  const bool met =
      atLeast ? programValue >= target * floorValue : programValue <= target * floorValue;
  context.results.Add({std::string(kPrefix) + what, program, floor,
                       Ratio(programValue, floorValue, kRatioDecimals),
                       (atLeast ? "≥ " : "≤ ") + Fixed(target, 1) + "× floor",
                       Verdict(measured ? std::optional<bool>(met) : std::nullopt)});
}

// The program's cell stays empty because the row above shows it; its value goes into the ratio
// alone. No prefix is added either, as these rows hang below one that has it.
void AddInfoRow(BenchContext& context, const std::string& what, const std::string& floor,
                double programValue, double floorValue) {
  context.results.Add({what, "", floor, Ratio(programValue, floorValue), "", ""});
}

// Beside a start-up row: the program against the plain Win32 copy (the fair comparison: the
// same windows without the layer), and the copy against the empty window (what the window
// design itself costs under Wine). Both are information; the target stays on the row above.
void AddCopyRows(BenchContext& context, const StartFigures& program, const StartFigures& copy,
                 const StartFigures& empty, double StartFigures::*figure,
                 const std::function<std::string(const StartFigures&)>& shown) {
  // The member pointer picks which figure is compared, and shown has to print that same one. A
  // dash stands in for the ratio when either side has no good start, since the values would be
  // zeros.
  const auto ratio = [figure](const StartFigures& above, const StartFigures& below) {
    return above.measured && below.measured ? Ratio(above.*figure, below.*figure, kRatioDecimals)
                                            : "–";
  };
  context.results.Add(
      {"↳ second floor: the main window's controls in plain Win32 (the fair "
       "comparison, information)",
       "", shown(copy), ratio(program, copy), "", ""});
  context.results.Add(
      {"↳ the plain Win32 copy against the empty window: what the window design "
       "itself costs (information)",
       "", shown(copy) + " against " + shown(empty), ratio(copy, empty), "", ""});
}

// Three groups of rows, for time, CPU and memory, built alike: the target row against the empty
// window, then the two copy rows. Losing the copy's figures leaves the target rows untouched.
void AddStartRows(BenchContext& context, const WindowsFigures& p, const WindowsFigures& f,
                  const StartFigures& copy) {
  const bool measured = p.start.measured && f.start.measured;
  // The value is passed beside the figures so that one lambda serves both time and CPU, while the
  // measured flag still comes from the figures.
  const auto ms = [](const StartFigures& s, double v) {
    return s.measured ? Fixed(v, 0) + " ms" : "not measured";
  };
  const auto mib = [](const StartFigures& s) {
    return s.measured ? Fixed(s.residentMiB, 1) + " MiB" : "not measured";
  };
  const std::string rounds = std::to_string(context.plan.startUpRounds);
  AddTargetRow(
      context,
      "start-up, exec to window mapped (median of " + rounds + "); floor: empty Win32 window",
      ms(p.start, p.start.mapMs), ms(f.start, f.start.mapMs), p.start.mapMs, f.start.mapMs,
      measured, kStartUpTarget);
  AddCopyRows(context, p.start, copy, f.start, &StartFigures::mapMs,
              [&ms](const StartFigures& s) { return ms(s, s.mapMs); });
  AddTargetRow(context, "CPU until the window maps, Wine's server included (median)",
               ms(p.start, p.start.cpuMs), ms(f.start, f.start.cpuMs), p.start.cpuMs, f.start.cpuMs,
               measured, kStartUpTarget);
  AddCopyRows(context, p.start, copy, f.start, &StartFigures::cpuMs,
              [&ms](const StartFigures& s) { return ms(s, s.cpuMs); });
  AddTargetRow(context, "RSS 1.5 s after the window mapped, stripped exes (median)", mib(p.start),
               mib(f.start), p.start.residentMiB, f.start.residentMiB, measured, kResidentTarget);
  AddCopyRows(context, p.start, copy, f.start, &StartFigures::residentMiB, mib);
}

void AddPollRows(BenchContext& context, const WindowsFigures& p, const WindowsFigures& f) {
  const ProgramFigures& linuxBuild = context.linuxProgram;
  // The zero only fills the numeric argument when the stage did not run; the measured argument
  // below keeps it out of the verdict.
  const double rate = p.continuous ? p.continuous->PollsPerSecond() : 0.0;
  AddTargetRow(context,
               "polls/s at \"Непрерывно\" (" +
                   std::to_string(context.plan.continuousWindow.count()) +
                   " s); floor: bare Win32 loop of a poll's WriteFile/ReadFile calls",
               PollRate(p.continuous), PollRate(f.continuous), rate,
               f.continuous ? f.continuous->PollsPerSecond() : 0.0, p.continuous && f.continuous,
               kPollRateTarget, true);
  AddInfoRow(context, "↳ Linux build (information)", PollRate(linuxBuild.continuousPollsPerSecond),
             rate, linuxBuild.continuousPollsPerSecond.value_or(0.0));
  // Shared by the three rates. A row gets its verdict only with a stretch from both sides, so a
  // rate that was never reached shows none.
  const auto cpuRow = [&context](const std::string& at, const std::optional<Stretch>& program,
                                 const std::optional<Stretch>& floor) {
    AddTargetRow(context, "CPU per poll" + at + ", Wine's server included", CpuPerPoll(program),
                 CpuPerPoll(floor), program ? program->CpuPerPollMs() : 0.0,
                 floor ? floor->CpuPerPollMs() : 0.0, program && floor, kCpuPerPollTarget);
  };
  cpuRow(" at \"Непрерывно\"", p.continuous, f.continuous);
  const std::string compared = " at " + std::to_string(kComparedRate.intervalMs) + " ms";
  cpuRow(compared, p.compared.stretch, f.compared.stretch);
  cpuRow(" at " + std::to_string(kSlowRate.intervalMs) + " ms (" +
             std::to_string(context.plan.windowsSlowPolls) + " polls)",
         p.slow.stretch, f.slow.stretch);
  const PeriodFigures& wp = p.compared.periods;
  const PeriodFigures& fp = f.compared.periods;
  // Four decimals, because mean periods lie close together: 100.02 ms against 100.00 ms gives
  // 1.0002, which three decimals would show as 1.000. The count of periods is the one actually
  // seen, which can be less than planned.
  context.results.Add({std::string(kPrefix) + "request period" + compared + ", mean error (" +
                           std::to_string(wp.periods) + " periods)",
                       MeanError(wp), MeanError(fp), Ratio(wp.meanMs, fp.meanMs, 4), "", ""});
  context.results.Add({std::string(kPrefix) + "request period" + compared + ", p99 deviation",
                       Tail(wp), Tail(fp), Ratio(wp.p99DeviationMs, fp.p99DeviationMs), "", ""});
  AddInfoRow(context, "↳ Linux build (information)", Tail(linuxBuild.comparedPeriods),
             wp.p99DeviationMs, linuxBuild.comparedPeriods.p99DeviationMs);
}

void AddScaleRows(BenchContext& context, const WindowsFigures& p, const WindowsFigures& f) {
  // A named object, since the references below may bind to it and are used to the end of the
  // function.
  const LatencyFigures none;
  const LatencyFigures& ws = p.scaleLatency ? *p.scaleLatency : none;
  const LatencyFigures& fs = f.scaleLatency ? *f.scaleLatency : none;
  const LatencyFigures& ls = context.linuxProgram.scaleLatency;
  context.results.Add({std::string(kPrefix) + "scale reply latency, median (" +
                           std::to_string(p.scaleRequests) + " requests, " +
                           std::to_string(ws.late) + " late, " + std::to_string(p.scaleWrong) +
                           " wrong); floor: bare Win32 scale loop",
                       Latency(ws, ws.medianMs), Latency(fs, fs.medianMs),
                       Ratio(ws.medianMs, fs.medianMs), "", ""});
  AddInfoRow(context, "↳ Linux build (information)", Latency(ls, ls.medianMs), ws.medianMs,
             ls.medianMs);
  context.results.Add({std::string(kPrefix) + "scale reply latency, p99", Latency(ws, ws.p99Ms),
                       Latency(fs, fs.p99Ms), Ratio(ws.p99Ms, fs.p99Ms), "", ""});
  AddInfoRow(context, "↳ Linux build (information)", Latency(ls, ls.p99Ms), ws.p99Ms, ls.p99Ms);
  // The rows give late and wrong counts for the program only, so faults of the floor are told in a
  // note; they bear on how far its latencies can serve as a measure.
  if (fs.late > 0 || f.scaleWrong > 0) {
    context.results.AddNote(std::string(kPrefix) + "scale floor: " + std::to_string(fs.late) +
                            " late and " + std::to_string(f.scaleWrong) + " wrong replies");
  }
}

// A stage runs only if the one before it returned true, because each has to find the program with
// its test stopped and ready to be driven. What earlier stages measured is kept either way.
void MeasureRunning(const WindowsRun& run, ProgramKeys& keys, WindowsFigures& program,
                    WindowsFigures& floor) {
  const BenchPlan& plan = run.context.plan;
  if (MeasureContinuous(run, keys, program, floor) &&
      MeasureRate(run, keys, kComparedRate, plan.periods, program.compared, floor.compared) &&
      MeasureRate(run, keys, kSlowRate, plan.windowsSlowPolls, program.slow, floor.slow)) {
    MeasureScale(run, keys, program, floor);
  }
}

}  // namespace

// Runs the whole Windows part. If the programs are not built it leaves a note and adds no rows;
// after any later failure the rows are still added, with gaps where nothing was measured.
void MeasureWindowsBuild(BenchContext& context, WindowsLines lines, const std::string& settings) {
  std::string missing;
  const std::optional<WineProgram::Programs> programs = WineProgram::BuiltPrograms(missing);
  if (!programs) {
    const std::string skipped = std::string(kPrefix) + "skipped, not built: " + missing;
    context.Say(skipped);
    context.results.AddNote(skipped);
    return;
  }
  context.Say(std::string(kPrefix) + "starting Wine");
  // Done before Wine starts, because Xlib takes the display's resources when a program connects. A
  // failure is noted and the run goes on, as it affects the cost of font lookups and not whether
  // things work.
  if (!LoadDisplayResources(context.DisplayName(), kDesktopResources)) {
    context.results.AddNote(std::string(kPrefix) + "the display's resources could not be set");
  }
  WineProgram wine(programs->program, context.DisplayName());
  // Written before the program is first started, in the start-up rounds below.
  wine.WriteSettings(settings);
  std::string error;
  WindowsRun run{context, wine, lines, {}, {}, {}, 0};
  WindowsFigures program;
  WindowsFigures floor;
  StartFigures copy;
  // The order matters, and the first step that fails ends the chain with its message in error.
  // Ports 1 and 3 are the COM1 and COM3 the floors are given by name. An empty path from
  // StrippedCopy counts as failure.
  if (!wine.Start(error) || !wine.MapPort(1, lines.link.Path(), error) ||
      !wine.MapPort(2, lines.scale.Path(), error) ||
      !wine.MapPort(3, lines.floorScale.Path(), error) ||
      (run.floorWindow = wine.StrippedCopy(programs->floorWindow, error)).empty() ||
      (run.floorCopy = wine.StrippedCopy(programs->floorCopy, error)).empty() ||
      (run.floorPort = wine.StrippedCopy(programs->floorPort, error)).empty()) {
    run.Note("nothing measured: " + error);
  } else {
    // Has to be set before the start-up rounds, which read it at each start; with 0 the figures
    // hold the programs' own CPU alone.
    run.server = wine.ServerPid();
    if (run.server == 0) run.Note("Wine's server not found; its CPU is not counted");
    MeasureStarts(run, program, floor, copy);
    // From here on one instance of the program runs through the remaining stages, driven by keys.
    // If it cannot be started or focused, the start-up figures still stand.
    if (!wine.StartProgram(error)) {
      run.Note("nothing measured but start-up: " + error);
    } else if (ProgramKeys keys(wine); !keys.FocusMainWindow()) {
      run.Note("nothing measured but start-up: " + keys.Error());
    } else {
      MeasureRunning(run, keys, program, floor);
    }
  }
  AddStartRows(context, program, floor, copy);
  AddPollRows(context, program, floor);
  AddScaleRows(context, program, floor);
  context.results.AddNote(
      "Windows build under Wine: Wine's timers, waits and serial ports are not Windows' own; the "
      "floors are Win32 programs under the same Wine server, measured in the same run. CPU "
      "counts the prefix's Wine server. The display carries one X resource, as a desktop "
      "session's does: without any, Xlib reads ~/.Xdefaults again at every font Wine selects");
}

}  // namespace bench
