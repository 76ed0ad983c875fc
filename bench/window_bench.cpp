/*
 * Compares the program's main window with two floor programs, a bare window and a plain Qt main
 * window, and adds the figures to the results table. MeasureStartUp starts all three in every
 * round, collects the samples through StartOnce and Keep, and reports medians. MeasureIdleWindow
 * takes a program that already runs and meters its CPU beside two freshly started floors. Verdicts
 * stand only in the program's own rows; the plain Qt rows below them carry none.
 */
#include "window_bench.h"

#include <optional>
#include <thread>
#include <vector>

#include "bench_table.h"
#include "map_watch.h"
#include "proc_reading.h"

#ifndef MELVIK_PROGRAM
#error "MELVIK_PROGRAM must name the built program"
#endif
#ifndef MELVIK_FLOOR_WINDOW
#error "MELVIK_FLOOR_WINDOW must name the bare window program"
#endif
#ifndef MELVIK_FLOOR_QT_WINDOW
#error "MELVIK_FLOOR_QT_WINDOW must name the plain Qt main window program"
#endif

namespace bench {
namespace {

using namespace std::chrono_literals;

// The note at the end of MeasureStartUp spells this limit out as "10 s" and has to change with it.
constexpr auto kMapLimit = 10s;
// Counted from just before the spawn in StartOnce, and used as settling time in MeasureIdleWindow.
// The label "RSS 1.5 s after exec" repeats it as text.
constexpr auto kResidentAfter = 1500ms;
constexpr double kStartUpRatio = 1.3;
constexpr double kCpuRatio = 1.3;
constexpr double kResidentRatio = 1.3;
constexpr double kIdleTargetPercent = 0.5;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// Enough to tell a ratio just above its target from one at it.
constexpr int kRatioDecimals = 3;
constexpr const char* kQtWindowRow = "↳ second floor: the main window's controls in plain Qt";

struct StartSample {
  double mapMs = 0.0;
  double cpuMs = 0.0;
  double residentMiB = 0.0;
};

// Keep fills the three lists together, so they have the same length, and an empty mapMs means that
// the others are empty too.
struct StartSamples {
  std::vector<double> mapMs, cpuMs, residentMiB;
  int failed = 0;
};

// One start: exec to the window's map, the CPU the process used until then, its resident
// memory kResidentAfter after exec; then the process is stopped.
std::optional<StartSample> StartOnce(BenchContext& context, MapWatch& watch, const char* program) {
  // Before the spawn, since afterwards it could discard the map of this very start.
  watch.Forget();
  // Taken before the spawn, so creating the process counts towards the start-up time.
  const Clock::time_point start = Clock::now();
  const std::unique_ptr<testsupport::ChildProcess> child = context.Spawn({program});
  if (!child->Started()) return std::nullopt;
  const std::optional<Clock::time_point> mapped = watch.WaitForMap(start + kMapLimit);
  // Read right after the wait and before the sleep below, so that the CPU time of the settled
  // window does not enter the figure.
  const std::optional<std::chrono::nanoseconds> cpu = ProcessCpuFine(child->Pid());
  if (!mapped || !cpu) return std::nullopt;
  // A deadline from start, not a pause after the map: a window that maps after 300 ms is followed
  // by 1200 ms of sleep, so quick and slow starters are read at the same age.
  std::this_thread::sleep_until(start + kResidentAfter);
  const std::optional<std::uint64_t> resident = ResidentBytes(child->Pid());
  if (!resident) return std::nullopt;
  return StartSample{Milliseconds(*mapped - start), Milliseconds(*cpu),
                     static_cast<double>(*resident) / kBytesPerMiB};
}

// A failed start is counted but adds no figure, so the medians are over the successful starts
// alone.
void Keep(const std::optional<StartSample>& sample, StartSamples& samples) {
  if (!sample) {
    ++samples.failed;
    return;
  }
  samples.mapMs.push_back(sample->mapMs);
  samples.cpuMs.push_back(sample->cpuMs);
  samples.residentMiB.push_back(sample->residentMiB);
}

double Median(const std::vector<double>& values) { return Percentile(values, 50.0); }

void AddRatioRow(BenchContext& context, const std::string& what, double program, double floor,
                 const std::string& unit, int decimals, double ratioTarget, bool measured) {
  const std::string ratio = Ratio(program, floor, kRatioDecimals);
  // The verdict uses the unrounded figures: 126 ms against a floor of 100 ms is within 1.3 × 100 =
  // 130 ms, 131 ms is not. Without a measurement it is given no answer instead of a false one.
  context.results.Add(
      {what, measured ? Fixed(program, decimals) + unit : "not measured",
       measured ? Fixed(floor, decimals) + unit : "not measured", ratio,
       "≤ " + Fixed(ratioTarget, 1) + "× floor",
       Verdict(measured ? std::optional<bool>(program <= ratioTarget * floor) : std::nullopt)});
}

// The same figure of the plain Qt main window, beneath the row of the bare window.
void AddSecondFloorRow(BenchContext& context, double program, double floor, const std::string& unit,
                       int decimals, bool measured) {
  // The program's own figure and the target stay blank because the row above shows them; the ratio
  // is the program's to the plain Qt window.
  context.results.Add({kQtWindowRow, "", measured ? Fixed(floor, decimals) + unit : "not measured",
                       Ratio(program, floor, kRatioDecimals), "", ""});
}

}  // namespace

void MeasureStartUp(BenchContext& context) {
  context.Say("start-up: " + std::to_string(context.plan.startUpRounds) +
              " rounds of the program, the bare window and the plain Qt main window");
  MapWatch watch(context.DisplayName());
  if (!watch.Ok()) {
    context.results.AddNote("start-up not measured: no connection to the private display");
    return;
  }
  StartSamples program;
  StartSamples floor;
  StartSamples qtWindow;
  // The three take turns within a round instead of running in blocks, so a change in the machine's
  // load during the run falls on all of them and not on one alone.
  for (int round = 0; round < context.plan.startUpRounds; ++round) {
    Keep(StartOnce(context, watch, MELVIK_PROGRAM), program);
    Keep(StartOnce(context, watch, MELVIK_FLOOR_WINDOW), floor);
    Keep(StartOnce(context, watch, MELVIK_FLOOR_QT_WINDOW), qtWindow);
  }
  // One successful start on each side is enough for a row, and each floor is judged separately: if
  // only the plain Qt window fails, the rows of the bare window still stand.
  const bool measured = !program.mapMs.empty() && !floor.mapMs.empty();
  const bool qtMeasured = !program.mapMs.empty() && !qtWindow.mapMs.empty();
  const std::string rounds = std::to_string(context.plan.startUpRounds);
  AddRatioRow(context, "Start-up, exec to window mapped (median of " + rounds + ")",
              Median(program.mapMs), Median(floor.mapMs), " ms", 0, kStartUpRatio, measured);
  AddSecondFloorRow(context, Median(program.mapMs), Median(qtWindow.mapMs), " ms", 0, qtMeasured);
  AddRatioRow(context, "CPU used until the window maps (median)", Median(program.cpuMs),
              Median(floor.cpuMs), " ms", 0, kCpuRatio, measured);
  AddSecondFloorRow(context, Median(program.cpuMs), Median(qtWindow.cpuMs), " ms", 0, qtMeasured);
  AddRatioRow(context, "RSS 1.5 s after exec (median)", Median(program.residentMiB),
              Median(floor.residentMiB), " MiB", 1, kResidentRatio, measured);
  AddSecondFloorRow(context, Median(program.residentMiB), Median(qtWindow.residentMiB), " MiB", 1,
                    qtMeasured);
  if (program.failed > 0 || floor.failed > 0 || qtWindow.failed > 0) {
    context.results.AddNote("start-up: " + std::to_string(program.failed) + " of the program's, " +
                            std::to_string(floor.failed) + " of the bare window's and " +
                            std::to_string(qtWindow.failed) +
                            " of the plain Qt main window's starts did not map a window within "
                            "10 s");
  }
}

// The program must already run and have its window idle; only the two floors are started here, and
// they live until the function returns.
void MeasureIdleWindow(BenchContext& context, pid_t program) {
  context.Say("the idle main window beside an idle bare window and plain Qt main window");
  const std::unique_ptr<testsupport::ChildProcess> floor = context.Spawn({MELVIK_FLOOR_WINDOW});
  const std::unique_ptr<testsupport::ChildProcess> qtWindow =
      context.Spawn({MELVIK_FLOOR_QT_WINDOW});
  std::this_thread::sleep_for(kResidentAfter);  // all past their start-up
  // The meters start back to back and end in the same order, so the three stretches have nearly
  // the same length and cover the same conditions on the machine.
  const StretchMeter programMeter(program, nullptr);
  const StretchMeter floorMeter(floor->Pid(), nullptr);
  const StretchMeter qtWindowMeter(qtWindow->Pid(), nullptr);
  std::this_thread::sleep_for(context.plan.idleWindow);
  const Stretch programStretch = programMeter.End();
  const Stretch floorStretch = floorMeter.End();
  const Stretch qtWindowStretch = qtWindowMeter.End();
  // A process that ended during the stretch has no usable figure. The program has to survive for
  // both rows, each floor only for its own.
  const bool measured = !programStretch.processGone && !floorStretch.processGone;
  const bool qtMeasured = !programStretch.processGone && !qtWindowStretch.processGone;
  const double percent = programStretch.CpuPercent();
  // Unlike at start-up, the target is an absolute share of CPU and not a multiple of the floor:
  // 0.4 % passes even where the bare window uses 0.01 % and the ratio is 40. The ratio is shown
  // for comparison only.
  context.results.Add(
      {"CPU of the idle main window (" + std::to_string(context.plan.idleWindow.count()) + " s)",
       measured ? Percent(percent, 3) : "not measured",
       measured ? Percent(floorStretch.CpuPercent(), 3) + " bare window" : "not measured",
       Ratio(percent, floorStretch.CpuPercent()), "≤ " + Percent(kIdleTargetPercent, 1),
       Verdict(measured ? std::optional<bool>(percent <= kIdleTargetPercent) : std::nullopt)});
  context.results.Add({kQtWindowRow, "",
                       qtMeasured ? Percent(qtWindowStretch.CpuPercent(), 3) : "not measured",
                       Ratio(percent, qtWindowStretch.CpuPercent()), "", ""});
}

}  // namespace bench
