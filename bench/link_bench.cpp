/*
 * Drives the running program's link test by key presses, first on its own and then against floors
 * polling the same line. Both measurements keep one order: choose the settings, start, measure,
 * stop, and only then spawn floors one at a time, since program and floors share the line. A
 * stretch that could not be measured travels as an empty optional, which turns into 0.0 in the
 * ratios and an empty value for Verdict. Figures leave as rows in context.results, and failures to
 * drive the program as notes.
 */
#include "link_bench.h"

#include <optional>

#include "results.h"

namespace bench {
namespace {

constexpr int kInstantPortIndex = 0;        // COM1, the register that answers at once
constexpr int kPacedPortIndex = 2;          // COM3, the register behind a paced line
constexpr double kPacedTarget = 0.95;       // of what the line allows
constexpr double kTimerLimit = 1000.0;      // polls a second at 1 ms
constexpr double kContinuousTarget = 0.95;  // of the timer's limit

}  // namespace

bool MeasureContinuous(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  context.Say("\"Непрерывно\": the program, then the floors");
  const std::chrono::seconds window = context.plan.continuousWindow;
  std::optional<Stretch> programStretch;
  // The press goes to whatever has the focus, so it must be on Start once the rate is chosen; a
  // failed choice skips the press.
  if (keys.ChooseRate(kContinuousIndex) && keys.PressFocusedButton()) {
    programStretch = MeasurePolling(program, lines.program, window);
  } else {
    context.results.AddNote("\"Непрерывно\": " + keys.Error());
    return false;
  }
  // Stopping comes before any floor, because the floors open this same line. It runs even when
  // programStretch is empty, as the test was started all the same.
  if (!StopProgramTest(context, keys, lines.program)) return false;

  // The floors one after the other on the same register, which the program has let go.
  std::optional<Stretch> loop;
  std::optional<Stretch> timer;
  std::optional<Stretch> counters;
  {
    // The braces end the floor's ownership before the next one is spawned, so each block holds one
    // floor for the line.
    const auto floor = SpawnPollFloor(context, lines.program, 0, "sleep", window);
    loop = MeasurePolling(floor->Pid(), lines.program, window);
  }
  {
    const auto floor = SpawnPollFloor(context, lines.program, 1, "timer", window);
    timer = MeasurePolling(floor->Pid(), lines.program, window);
  }
  {
    const auto floor = SpawnPollFloor(context, lines.program, 1, "window", window);
    counters = MeasurePolling(floor->Pid(), lines.program, window);
  }

  const double rate = programStretch ? programStretch->PollsPerSecond() : 0.0;
  // Stored only when measured, so the 0.0 used for a missing stretch never passes for a real rate.
  if (programStretch) context.linuxProgram.continuousPollsPerSecond = rate;
  const std::string seconds = std::to_string(window.count()) + " s";
  // The target is 0.95 × 1000 = 950 polls a second: 960 meets it, 940 does not. The floors below
  // have no say in this verdict.
  context.results.Add(
      {"Polls/s at \"Непрерывно\" (" + seconds + ", counted at the register)",
       PollRate(programStretch), "1 ms timer's limit " + Fixed(kTimerLimit, 0) + "/s",
       Ratio(rate, kTimerLimit), "≥ " + Fixed(kContinuousTarget, 2) + "× the timer's limit",
       Verdict(programStretch ? std::optional<bool>(rate >= kContinuousTarget * kTimerLimit)
                              : std::nullopt)});
  context.results.Add({"↳ second floor: " + std::string(kSleepFloorName) + ", back to back", "",
                       PollRate(loop), Ratio(rate, loop ? loop->PollsPerSecond() : 0.0), "", ""});
  context.results.Add({"↳ third floor: TTimer at 1 ms + PollRegister, no window", "",
                       PollRate(timer), Ratio(rate, timer ? timer->PollsPerSecond() : 0.0), "",
                       ""});
  const double programCpu = programStretch ? programStretch->CpuPerPollMs() : 0.0;
  const double countersCpu = counters ? counters->CpuPerPollMs() : 0.0;
  // Both stretches are needed for a verdict: a missing program would count as 0.0 and meet the
  // limit without being measured. With a floor of 0.50 ms per poll the limit is 0.60 ms, so 0.55
  // meets it and 0.65 does not.
  context.results.Add(
      {"CPU per poll at \"Непрерывно\"; floor: TTimer at 1 ms + PollRegister + two QLineEdits in "
       "plain Qt",
       CpuPerPoll(programStretch), CpuPerPoll(counters), Ratio(programCpu, countersCpu),
       "≤ " + Fixed(kCpuPerPollRatio, 1) + "× floor",
       Verdict(programStretch && counters
                   ? std::optional<bool>(programCpu <= kCpuPerPollRatio * countersCpu)
                   : std::nullopt)});
  context.results.Add({"↳ " + std::string(kSleepFloorName) + ", back to back (information)", "",
                       CpuPerPoll(loop), Ratio(programCpu, loop ? loop->CpuPerPollMs() : 0.0), "",
                       ""});
  context.results.Add({"↳ TTimer at 1 ms + PollRegister, no window (information)", "",
                       CpuPerPoll(timer), Ratio(programCpu, timer ? timer->CpuPerPollMs() : 0.0),
                       "", ""});
  // True says that the program can still be driven, not that every figure was obtained; empty
  // stretches also end here.
  return true;
}

bool MeasurePacedLine(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines) {
  context.Say("\"Непрерывно\" over a paced line: the program, then the bare loop");
  const std::chrono::seconds window = context.plan.continuousWindow;
  // The steps run left to right and end at the first failure, so Start is not pressed with the
  // wrong port or rate.
  if (!keys.ChoosePort(kPacedPortIndex) || !keys.ChooseRate(kContinuousIndex) ||
      !keys.PressFocusedButton()) {
    context.results.AddNote("paced line: " + keys.Error());
    return false;
  }
  const std::optional<Stretch> programStretch = MeasurePolling(program, lines.paced, window);
  if (!StopProgramTest(context, keys, lines.paced)) return false;
  // The port is set back only after the test has stopped, so that later measurements find the
  // program on its first register again. The rate stays at the continuous setting.
  if (!keys.ChoosePort(kInstantPortIndex)) {
    context.results.AddNote("paced line: " + keys.Error());
    return false;
  }
  std::optional<Stretch> loop;
  {
    const auto floor = SpawnPollFloor(context, lines.paced, 0, "sleep", window);
    loop = MeasurePolling(floor->Pid(), lines.paced, window);
  }
  // The limit comes from the register itself, so the target follows its pacing. If the line
  // allowed 20 polls a second, 19.5 would meet the 0.95 share and 18.5 would not.
  const double allows = lines.paced.LineAllows();
  const double rate = programStretch ? programStretch->PollsPerSecond() : 0.0;
  context.results.Add({"Polls/s at \"Непрерывно\", line paced at " +
                           std::to_string(lines.paced.Baud()) + " bit/s 8N2",
                       programStretch ? Fixed(rate, 1) + "/s" : "not measured",
                       "the line allows " + Fixed(allows, 1) + "/s", Ratio(rate, allows),
                       "≥ " + Fixed(kPacedTarget, 2) + "× the line",
                       Verdict(programStretch ? std::optional<bool>(rate >= kPacedTarget * allows)
                                              : std::nullopt)});
  context.results.Add({"↳ second floor: " + std::string(kSleepFloorName) + ", back to back", "",
                       loop ? Fixed(loop->PollsPerSecond(), 1) + "/s" : "not measured",
                       Ratio(rate, loop ? loop->PollsPerSecond() : 0.0), "", ""});
  return true;
}

}  // namespace bench
