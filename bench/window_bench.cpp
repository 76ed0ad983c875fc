/*
 * Times a program from exec to its mapped window, with the CPU and memory that start costs, and
 * sets the medians beside those of plain Qt windows. MeasureStartUp hands four command lines to
 * MeasureStarts, which runs them in turns through StartOnce and reduces the samples to one
 * StartFigures per process; AddStartRow makes result rows of them. Figures come back in the order
 * of the processes, and callers pick them by index. MeasureIdleWindow stands apart: it takes a
 * program that already runs, starts two floors beside it and meters the three over about the same
 * stretch.
 */
#include "window_bench.h"

#include <optional>
#include <thread>
#include <vector>

#include "map_watch.h"
#include "proc_reading.h"
#include "results.h"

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

// The failure note in MeasureStartUp spells this limit out as 10 s, so the two have to change
// together.
constexpr auto kMapLimit = 10s;
// Serves also as the settling time of the idle floors, and the memory row's title spells it out as
// 1.5 s.
constexpr auto kResidentAfter = 1500ms;
// Start-up against the plain Qt copy of the main window and against one label.
constexpr double kQtCopyRatio = 1.0;
constexpr double kLabelRatio = 1.3;
constexpr double kResidentRatio = 1.3;
// An absolute share of CPU, not a multiple of a floor as the ratios above are.
constexpr double kIdleTargetPercent = 0.5;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
// Enough to tell a ratio just above its target from one at it.
constexpr int kRatioDecimals = 3;
constexpr const char* kQtWindowRow = "↳ second floor: the main window's controls in plain Qt";
constexpr const char* kQtCopyName = "the main window's controls in plain Qt";
constexpr const char* kLabelName = "one Cyrillic QLabel in plain Qt";
// Carries its "(information)" already; the other two names get that word added in the rows where
// they have no target.
constexpr const char* kBareName = "bare Qt window (information)";

// The three lists grow together, one entry per good start, so their medians cover the same starts.
// A bad start adds to failed and to nothing else.
struct StartSamples {
  std::vector<double> mapMs, cpuMs, residentMiB;
  int failed = 0;
};

// One start: exec to the window's map, the CPU the process (and the process serving it) used until
// then, its resident memory at the rounds' reading point; then the process is stopped.
bool StartOnce(MapWatch& watch, const StartedProcess& process, const StartRounds& rounds,
               StartSamples& samples) {
  // Has to come before the spawn, so that the wait below answers to this start's window and not to
  // one from an earlier round.
  watch.Forget();
  const pid_t server = process.server();
  // Without a server the reading is a plain zero; an empty optional means a failed reading and
  // voids the start. The server runs on between starts, so only the difference counts: 40 ms
  // before, 55 ms after and 120 ms in the child give 135 ms.
  const std::optional<std::chrono::nanoseconds> serverBefore =
      server > 0 ? ProcessCpuFine(server) : std::chrono::nanoseconds{0};
  const Clock::time_point start = Clock::now();
  const std::unique_ptr<testsupport::ChildProcess> child = process.spawn();
  if (!child->Started()) return false;
  // The limit counts from before the spawn, so time spent in the spawn uses it up too.
  const std::optional<Clock::time_point> mapped = watch.WaitForMap(start + rounds.mapLimit);
  // Read straight after the map, ahead of the checks and the sleep, to keep out the CPU the
  // process uses once its window is up.
  const std::optional<std::chrono::nanoseconds> cpu = ProcessCpuFine(child->Pid());
  const std::optional<std::chrono::nanoseconds> serverAfter =
      server > 0 ? ProcessCpuFine(server) : std::chrono::nanoseconds{0};
  // Nothing is stored until the memory reading below has worked too, which keeps the three lists
  // equally long.
  if (!mapped || !cpu || !serverBefore || !serverAfter) return false;
  // Waiting for a point in time, not for a length, keeps the CPU readings above from shifting the
  // memory reading. Counted from exec, a window that maps at 2 s with 1500 ms asked for is read at
  // once.
  std::this_thread::sleep_until((rounds.residentFromMap ? *mapped : start) + rounds.residentAfter);
  const std::optional<std::uint64_t> resident = ResidentBytes(child->Pid());
  if (!resident) return false;
  samples.mapMs.push_back(Milliseconds(*mapped - start));
  samples.cpuMs.push_back(Milliseconds(*cpu + (*serverAfter - *serverBefore)));
  samples.residentMiB.push_back(static_cast<double>(*resident) / kBytesPerMiB);
  return true;
}

// Also called on empty lists, for a process without a good start; the measured flag then tells
// that the result means nothing.
double Median(const std::vector<double>& values) { return Percentile(values, 50.0); }

std::string Figure(const StartFigures& figures, double value, const std::string& unit,
                   int decimals) {
  return figures.measured ? Fixed(value, decimals) + unit : "not measured";
}

// A program's start-up figure beside one floor's, with a target (ratio > 0) or as information.
void AddStartRow(BenchContext& context, const std::string& what, const StartFigures& program,
                 double programValue, const StartFigures& floor, double floorValue,
                 const std::string& unit, int decimals, double ratioTarget, bool firstRow) {
  const bool measured = program.measured && floor.measured;
  const bool targeted = ratioTarget > 0.0;
  // The program's figure is printed in the first row of a group only, while the ratio is worked
  // out in each. With a target of 1.3 and a floor of 200 ms the program passes up to 260 ms. If
  // either side was not measured, Verdict gets an empty optional instead of a comparison with
  // zeros.
  context.results.Add(
      {what, firstRow ? Figure(program, programValue, unit, decimals) : "",
       Figure(floor, floorValue, unit, decimals), Ratio(programValue, floorValue, kRatioDecimals),
       targeted ? "≤ " + Fixed(ratioTarget, 1) + "× floor" : "",
       targeted ? Verdict(measured ? std::optional<bool>(programValue <= ratioTarget * floorValue)
                                   : std::nullopt)
                : ""});
}

}  // namespace

// Goes round by round over the processes, not process by process, so a machine that slows down
// during the run burdens them about equally. If the watch cannot be set up, no process is started
// and the figures come back unmeasured with failed at 0.
std::vector<StartFigures> MeasureStarts(BenchContext& context,
                                        const std::vector<StartedProcess>& processes,
                                        const StartRounds& rounds) {
  std::vector<StartSamples> samples(processes.size());
  MapWatch watch(context.DisplayName());
  if (watch.Ok()) {
    for (int round = 0; round < rounds.rounds; ++round) {
      for (std::size_t i = 0; i < processes.size(); ++i) {
        if (!StartOnce(watch, processes[i], rounds, samples[i])) ++samples[i].failed;
      }
    }
  }
  std::vector<StartFigures> figures;
  figures.reserve(samples.size());
  for (const StartSamples& s : samples) {
    // One good start is enough to count as measured; the failed count tells how thin the median
    // may be.
    figures.push_back(
        {Median(s.mapMs), Median(s.cpuMs), Median(s.residentMiB), s.failed, !s.mapMs.empty()});
  }
  return figures;
}

void MeasureStartUp(BenchContext& context) {
  context.Say("start-up: " + std::to_string(context.plan.startUpRounds) +
              " rounds of the program, the plain Qt main window, one label and the bare window");
  // The inner lambda keeps its own copy of argv, because it is called long after the argument list
  // here is gone.
  const auto spawner = [&context](const std::vector<std::string>& argv) {
    return [&context, argv] { return context.Spawn(argv); };
  };
  // The order is tied to the indices 0 to 3 below. No server is given, so the CPU counted is that
  // of the process itself.
  const std::vector<StartedProcess> processes = {
      {spawner({MELVIK_PROGRAM})},
      {spawner({MELVIK_FLOOR_QT_WINDOW})},
      {spawner({MELVIK_FLOOR_WINDOW, "label"})},
      {spawner({MELVIK_FLOOR_WINDOW})},
  };
  const StartRounds rounds{context.plan.startUpRounds, kMapLimit, kResidentAfter, false};
  const std::vector<StartFigures> f = MeasureStarts(context, processes, rounds);
  const StartFigures& program = f[0];
  const StartFigures& qtCopy = f[1];
  const StartFigures& label = f[2];
  const StartFigures& bare = f[3];
  const std::string roundCount = std::to_string(context.plan.startUpRounds);
  const std::string second = "↳ second floor: ";
  AddStartRow(
      context,
      "Start-up, exec to window mapped (median of " + roundCount + "); floor: " + kQtCopyName,
      program, program.mapMs, qtCopy, qtCopy.mapMs, " ms", 0, kQtCopyRatio, true);
  AddStartRow(context, second + kLabelName, program, program.mapMs, label, label.mapMs, " ms", 0,
              kLabelRatio, false);
  AddStartRow(context, "↳ " + std::string(kBareName), program, program.mapMs, bare, bare.mapMs,
              " ms", 0, 0.0, false);
  AddStartRow(context,
              "CPU used until the window maps (median); floor: " + std::string(kQtCopyName),
              program, program.cpuMs, qtCopy, qtCopy.cpuMs, " ms", 0, kQtCopyRatio, true);
  AddStartRow(context, second + kLabelName, program, program.cpuMs, label, label.cpuMs, " ms", 0,
              kLabelRatio, false);
  AddStartRow(context, "↳ " + std::string(kBareName), program, program.cpuMs, bare, bare.cpuMs,
              " ms", 0, 0.0, false);
  // Memory has its target against the bare window, unlike time and CPU, whose targets are against
  // the Qt copy and the label.
  AddStartRow(context, "RSS 1.5 s after exec (median); floor: bare Qt window", program,
              program.residentMiB, bare, bare.residentMiB, " MiB", 1, kResidentRatio, true);
  AddStartRow(context, "↳ " + std::string(kQtCopyName) + " (information)", program,
              program.residentMiB, qtCopy, qtCopy.residentMiB, " MiB", 1, 0.0, false);
  AddStartRow(context, "↳ " + std::string(kLabelName) + " (information)", program,
              program.residentMiB, label, label.residentMiB, " MiB", 1, 0.0, false);
  if (program.failed + qtCopy.failed + label.failed + bare.failed > 0) {
    context.results.AddNote("start-up: " + std::to_string(program.failed) + " of the program's, " +
                            std::to_string(qtCopy.failed) + " of the plain Qt main window's, " +
                            std::to_string(label.failed) + " of the label window's and " +
                            std::to_string(bare.failed) +
                            " of the bare window's starts did not map a window within 10 s");
  }
}

void MeasureIdleWindow(BenchContext& context, pid_t program) {
  context.Say("the idle main window beside an idle bare window and plain Qt main window");
  const std::unique_ptr<testsupport::ChildProcess> floor = context.Spawn({MELVIK_FLOOR_WINDOW});
  const std::unique_ptr<testsupport::ChildProcess> qtWindow =
      context.Spawn({MELVIK_FLOOR_QT_WINDOW});
  std::this_thread::sleep_for(kResidentAfter);  // all past their start-up
  // No line is polled here, hence the null. The meters start and end in the same order, so their
  // stretches are nearly equal in length.
  const StretchMeter programMeter(program, nullptr);
  const StretchMeter floorMeter(floor->Pid(), nullptr);
  const StretchMeter qtWindowMeter(qtWindow->Pid(), nullptr);
  std::this_thread::sleep_for(context.plan.idleWindow);
  const Stretch programStretch = programMeter.End();
  const Stretch floorStretch = floorMeter.End();
  const Stretch qtWindowStretch = qtWindowMeter.End();
  // A program that has gone voids both rows, a floor that has gone only its own.
  const bool measured = !programStretch.processGone && !floorStretch.processGone;
  const bool qtMeasured = !programStretch.processGone && !qtWindowStretch.processGone;
  const double percent = programStretch.CpuPercent();
  // The verdict looks at the program alone: 0.4 % passes whatever the bare window used, and the
  // floor and ratio are there to compare.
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
