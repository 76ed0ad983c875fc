// The benchmark of the real program: the built melvik-test on a private X display, driven by
// the keyboard against the benchmark's own register and scale requester on pseudo-terminals,
// each figure beside a floor measured in the same run. Prints the results and writes them to
// results.md beside this program. Never fails the build: it reports what it could not measure.
//
// MELVIK_BENCH_QUICK=1 makes a short run with rougher figures.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "bench_context.h"
#include "link_bench.h"
#include "paced_register.h"
#include "period_bench.h"
#include "proc_reading.h"
#include "program_keys.h"
#include "results.h"
#include "scale_bench.h"
#include "scale_requester.h"
#include "window_bench.h"
#include "wine_bench.h"

#ifndef MELVIK_BENCH_RESULTS
#error "MELVIK_BENCH_RESULTS must name the results file"
#endif

namespace {

using namespace std::chrono_literals;
using bench::Clock;

constexpr auto kLoadSample = 1s;
constexpr int kLineSpeed = 38400;

std::string LoadText(const std::optional<bench::CpuCounters>& before,
                     const std::optional<bench::CpuCounters>& after, const char* over) {
  std::string text = "loadavg " + bench::LoadAverage() + " on " +
                     std::to_string(std::thread::hardware_concurrency()) + " cores";
  if (before && after) {
    text += ", steal " + bench::Percent(bench::StealPercent(*before, *after), 1) + " " + over;
  }
  return text;
}

// COM1: the register that answers at once; COM2: the scale requester; COM3: the register
// behind a line paced at the speed set here.
std::string Settings(const std::string& instantRegister, const std::string& scaleRequester,
                     const std::string& pacedRegister) {
  std::ostringstream text;
  text << "[Params]\r\nSerialPC=1\r\nSpeedPC=" << kLineSpeed
       << "\r\nSerialScale=2\r\nTimeout=10\r\nWeight=12,5\r\n\r\n[Ports]\r\nCOM1="
       << instantRegister << "\r\nCOM2=" << scaleRequester << "\r\nCOM3=" << pacedRegister
       << "\r\n";
  return text.str();
}

// The Windows build's: COM1 and COM2 are Wine's own ports, mapped to the same lines.
std::string WindowsSettings() {
  std::ostringstream text;
  text << "[Params]\r\nSerialPC=1\r\nSpeedPC=" << kLineSpeed
       << "\r\nSerialScale=2\r\nTimeout=10\r\nWeight=12,5\r\n";
  return text.str();
}

// One run of the program: started once, driven through the idle, link and scale parts.
void MeasureProgramRun(bench::BenchContext& context, bench::LinkLines link,
                       bench::ScaleLines scale) {
  const testsupport::Outcome started = context.desktop.StartProgram();
  const bench::PrivateKeyboard keyboard(context.desktop);
  bench::ProgramKeys keys(keyboard);
  if (!started || !keys.FocusMainWindow()) {
    context.results.AddNote("the program did not come up: " +
                            (started ? keys.Error() : started.Error()));
    return;
  }
  const pid_t program = context.desktop.Program().Pid();
  bench::MeasureIdleWindow(context, program);
  if (!bench::MeasureContinuous(context, keys, program, link)) return;
  if (!bench::MeasurePacedLine(context, keys, program, link)) return;
  if (!bench::MeasureFixedRates(context, keys, program, link)) return;
  bench::MeasureScaleWindow(context, keys, program, scale);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<bench::BenchPlan> planned = bench::PlanFrom(argc, argv);
  if (!planned) {
    std::cerr << "usage: bench_program [--trace]\n";
    return 2;
  }
  const bench::BenchPlan plan = *planned;
  const auto runStart = Clock::now();
  const std::optional<bench::CpuCounters> startCounters = bench::MachineCpuCounters();
  std::this_thread::sleep_for(kLoadSample);
  const std::string loadAtStart =
      LoadText(startCounters, bench::MachineCpuCounters(), "over the first second");
  std::cout << "bench_program: " << (plan.quick ? "quick run" : "full run")
            << (plan.trace ? " with the syscall trace" : "") << "; at the start: " << loadAtStart
            << std::endl;

  bench::Results results;
  e2e::PrivateDesktop desktop("melvik-bench");
  bench::BenchContext context{plan, desktop, results};
  bench::PollResponder programLine, sleepFloorLine, timerFloorLine, windowFloorLine;
  bench::PacedRegister pacedLine(kLineSpeed);
  bench::ScaleRequester programScale, floorScale, silentScale, windowsScale, windowsFloorScale;
  std::string error;
  const testsupport::Outcome ready = desktop.Ready();
  // The lines' threads, the register simulator's among them, inherit the measuring priority.
  bench::RaiseMeasuringThread();
  const bool linesOpen = programLine.Start(error) && sleepFloorLine.Start(error) &&
                         timerFloorLine.Start(error) && windowFloorLine.Start(error) &&
                         pacedLine.Start(error) && programScale.Open(error) &&
                         floorScale.Open(error) && silentScale.Open(error) &&
                         windowsScale.Open(error) && windowsFloorScale.Open(error);
  bench::LowerToOrdinary();
  if (!ready || !linesOpen) {
    results.AddNote("nothing measured: " + (ready ? error : ready.Error()));
  } else {
    desktop.WriteSettings(Settings(programLine.Path(), programScale.Path(), pacedLine.Path()));
    bench::MeasureStartUp(context);
    MeasureProgramRun(context,
                      {programLine, sleepFloorLine, timerFloorLine, windowFloorLine, pacedLine},
                      {programScale, floorScale, silentScale});
    desktop.StopProgram();
    bench::MeasureWindowsBuild(context, {programLine, windowsScale, windowsFloorScale},
                               WindowsSettings());
  }

  const std::string loadAtEnd =
      LoadText(startCounters, bench::MachineCpuCounters(), "over the whole run");
  const auto minutes = std::chrono::duration<double, std::ratio<60>>(Clock::now() - runStart);
  results.AddNote(std::string(plan.quick ? "Quick run" : "Full run") + " of " +
                  bench::Fixed(minutes.count(), 1) + " min; at the start: " + loadAtStart +
                  "; at the end: " + loadAtEnd);
  if (geteuid() == 0) {
    results.AddNote(
        "run as root: the program and the poll floors raise themselves to "
        "SCHED_FIFO 40 at their first poll; the register and the requesters run at "
        "SCHED_FIFO 41");
  }
  results.AddNote(
      "CPU from /proc/<pid>/stat (utime + stime, every thread) or, where finer, the threads' "
      "schedstat; polls counted at the register; periods from each request's first byte at "
      "the register");
  results.AddNote(plan.trace
                      ? "with --trace: periods \"at the program's writes\" from the first "
                        "write(2) of each poll as the kernel's trace clock (mono) has it; the "
                        "scale reply \"inside the program\" from the same trace clock's times "
                        "of its read(2) and write(2) calls on the port"
                      : "./do bench --trace adds the periods at the pollers' own writes and the "
                        "scale reply inside the servers, from a syscall trace (tracefs, root)");
  std::cout << '\n';
  results.Print(std::cout);
  std::ofstream file(MELVIK_BENCH_RESULTS, std::ios::trunc);
  results.WriteMarkdown(file);
  std::cout << "\nbench_program: results in " << MELVIK_BENCH_RESULTS << std::endl;
  return 0;
}
