/*
 * Takes three measurements of the Windows program under Wine and sets each figure beside the one
 * already taken from the Linux program. The stages share one WindowsFigures and one ProgramKeys
 * and run in a fixed order: continuous polling, the 25 ms periods, then the scale replies. A
 * polling stage that returns false ends the sequence, since the next one counts on the program's
 * test being stopped. The rows are added all the same, and a figure that was not reached reads
 * "not measured". When Wine, the program or its window cannot be had, there is a note and no rows.
 */
#include "wine_bench.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include "bench_table.h"
#include "link_steps.h"
#include "program_keys.h"
#include "wine_program.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr int kComparedRateIndex = 0;  // 25 ms in the rate group
constexpr std::size_t kWarmRequests = 3;
// A loaded machine may stretch a run by half, and a little more.
constexpr int kSlackNumerator = 3;
constexpr int kSlackDenominator = 2;
constexpr auto kSlackAdded = 10s;
constexpr auto kSettle = 1500ms;
constexpr auto kFinishSpare = 20s;
constexpr std::uint32_t kScaleSeed = 13;
const char* const kWeight = "012,500";
const char* const kPrefix = "Windows build under Wine: ";

// comparedPeriods needs no optional around it: zero periods already marks it as not measured, and
// MeanError and Tail test for that.
struct WindowsFigures {
  std::optional<double> continuousPollsPerSecond;
  PeriodFigures comparedPeriods;
  std::optional<LatencyFigures> scaleLatency;
  std::size_t scaleRequests = 0;
  std::size_t scaleWrong = 0;
};

std::string Rate(std::optional<double> rate) {
  return rate ? Fixed(*rate, 0) + "/s" : "not measured";
}

// The plus sign is added by hand for zero and above, so that a period too long and one too short
// can be told apart.
std::string MeanError(const PeriodFigures& f) {
  if (f.periods == 0) return "not measured";
  return (f.meanErrorPercent >= 0 ? "+" : "") + Percent(f.meanErrorPercent, 3) + " (" +
         Ms(f.meanMs, 3) + ")";
}

std::string Tail(const PeriodFigures& f) {
  return f.periods == 0 ? "not measured" : Ms(f.p99DeviationMs, 3);
}

// An infinite value is a percentile that fell among the late replies. The two counts are added so
// that a run in which every reply was late still reads "late" and not "not measured".
std::string Latency(const LatencyFigures& f, double value) {
  if (f.replies + f.late == 0) return "not measured";
  return std::isinf(value) ? "late" : Ms(value, 3);
}

// Once the button is pressed the program is polling, so the test is stopped even when
// MeasurePolling gave no stretch; the rate then stays empty.
bool MeasureContinuousRate(BenchContext& context, ProgramKeys& keys, pid_t program,
                           PollResponder& line, WindowsFigures& figures) {
  context.Say("the Windows build under Wine at \"Непрерывно\"");
  // The button is not pressed when the rate could not be chosen, or the program would be measured
  // at some other rate.
  if (!keys.ChooseRate(kContinuousIndex) || !keys.PressFocusedButton()) {
    context.results.AddNote(std::string(kPrefix) + "\"Непрерывно\": " + keys.Error());
    return false;
  }
  const std::optional<Stretch> stretch =
      MeasurePolling(program, line, context.plan.continuousWindow);
  if (stretch) figures.continuousPollsPerSecond = stretch->PollsPerSecond();
  return StopProgramTest(context, keys, line);
}

bool MeasureComparedPeriods(BenchContext& context, ProgramKeys& keys, PollResponder& line,
                            WindowsFigures& figures) {
  const std::size_t periods = context.plan.periods;
  context.Say("the Windows build under Wine: " + std::to_string(periods) + " request periods at " +
              std::to_string(kComparedIntervalMs) + " ms");
  if (!keys.ChooseRate(kComparedRateIndex) || !keys.PressFocusedButton()) {
    context.results.AddNote(std::string(kPrefix) + "the 25 ms rate: " + keys.Error());
    return false;
  }
  // The nominal length of the stage, with two intervals to spare beyond the warm-up and the
  // periods. For 1,000 periods at 25 ms that is 1,005 * 25 = 25,125 ms.
  const auto runLength = std::chrono::milliseconds{
      static_cast<std::int64_t>((periods + kWarmRequests + 2) * kComparedIntervalMs)};
  // Multiplied before it is divided, in whole milliseconds: 25,125 ms becomes 37,687 ms, and with
  // the added 10 s the stage may take 47,687 ms.
  const auto deadline =
      Clock::now() + runLength * kSlackNumerator / kSlackDenominator + kSlackAdded;
  // Both waits draw on one deadline, so time spent on the warm-up is gone for the periods. The
  // floor at zero keeps a passed deadline from giving a negative wait.
  const auto left = [&deadline] {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                    std::chrono::milliseconds{0});
  };
  // The count of requests runs on from the stage before, so the warm-up is three more than the
  // count now, not three in all.
  if (line.WaitForRequests(line.Requests() + kWarmRequests, left())) {
    // Read again, because more than the three may have come by now. N periods need N + 1 request
    // times: from 1,203 with 1,000 periods, the wait is for a count of 2,204.
    const std::size_t first = line.Requests();
    // Running out of time here does not end the stage; the row names the number of periods its
    // mean rests on.
    line.WaitForRequests(first + periods + 1, left());
    figures.comparedPeriods =
        SummarizePeriods(line.RequestTimes(first, first + periods + 1), kComparedIntervalMs);
  }
  return StopProgramTest(context, keys, line);
}

bool MeasureScaleLatency(BenchContext& context, ProgramKeys& keys, ScaleRequester& scale,
                         WindowsFigures& figures) {
  context.Say("the Windows build under Wine: " + std::to_string(context.plan.scaleRequests) +
              " weight requests 350–1,000 ms apart");
  if (!keys.OpenScaleWindow() || !keys.StartScaleTest()) {
    context.results.AddNote(std::string(kPrefix) + "scale test: " + keys.Error());
    return false;
  }
  std::this_thread::sleep_for(kSettle);
  ScaleRequestPlan plan;
  plan.count = context.plan.scaleRequests;
  plan.expectWeight = kWeight;
  plan.seed = kScaleSeed;
  // Allows for every request coming at the longest spacing: 100 requests at 1,000 ms make 100 s,
  // and the spare brings the limit to 120 s.
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(
      plan.longestSpacing * static_cast<std::int64_t>(plan.count) + kFinishSpare);
  scale.Begin(plan);
  scale.WaitUntilFinished(limit);
  // Stop comes before Results whether the requests finished or the limit ran out.
  scale.Stop();
  const ScaleRequestResults results = scale.Results();
  figures.scaleLatency = SummarizeLatencies(results.latenciesMs, results.late);
  figures.scaleRequests = results.requests;
  figures.scaleWrong = results.wrong;
  // The figures are already stored, so a failure to stop the test or close the window adds a note
  // but loses no measurement.
  if (!keys.StopScaleTest() || !keys.CloseScaleWindow()) {
    context.results.AddNote(std::string(kPrefix) + "scale test: " + keys.Error());
    return false;
  }
  return true;
}

void AddRows(BenchContext& context, const WindowsFigures& w) {
  const ProgramFigures& linuxBuild = context.linuxProgram;
  const std::string beside = "Linux build ";
  context.results.Add({std::string(kPrefix) + "polls/s at \"Непрерывно\" (" +
                           std::to_string(context.plan.continuousWindow.count()) + " s)",
                       Rate(w.continuousPollsPerSecond),
                       beside + Rate(linuxBuild.continuousPollsPerSecond),
                       Ratio(w.continuousPollsPerSecond.value_or(0.0),
                             linuxBuild.continuousPollsPerSecond.value_or(0.0)),
                       "", ""});
  const PeriodFigures& wp = w.comparedPeriods;
  const PeriodFigures& lp = linuxBuild.comparedPeriods;
  const std::string at = " at " + std::to_string(kComparedIntervalMs) + " ms";
  // The ratio of the means gets a fourth decimal because both lie close to the nominal interval:
  // 25.01 ms against 25.00 ms is 1.0004.
  context.results.Add({std::string(kPrefix) + "request period" + at + ", mean error (" +
                           std::to_string(wp.periods) + " periods)",
                       MeanError(wp), beside + MeanError(lp), Ratio(wp.meanMs, lp.meanMs, 4), "",
                       ""});
  context.results.Add({std::string(kPrefix) + "request period" + at + ", p99 deviation", Tail(wp),
                       beside + Tail(lp), Ratio(wp.p99DeviationMs, lp.p99DeviationMs), "", ""});
  // Empty figures for a scale stage that was not reached. ws refers to this object directly, so it
  // must live until the rows are made.
  const LatencyFigures none;
  const LatencyFigures& ws = w.scaleLatency ? *w.scaleLatency : none;
  const LatencyFigures& ls = linuxBuild.scaleLatency;
  context.results.Add({std::string(kPrefix) + "scale reply latency, median (" +
                           std::to_string(w.scaleRequests) + " requests, " +
                           std::to_string(ws.late) + " late, " + std::to_string(w.scaleWrong) +
                           " wrong)",
                       Latency(ws, ws.medianMs), beside + Latency(ls, ls.medianMs),
                       Ratio(ws.medianMs, ls.medianMs), "", ""});
  context.results.Add({std::string(kPrefix) + "scale reply latency, p99", Latency(ws, ws.p99Ms),
                       beside + Latency(ls, ls.p99Ms), Ratio(ws.p99Ms, ls.p99Ms), "", ""});
  context.results.AddNote(
      "Windows build under Wine: Wine's timers, waits and serial ports are not Windows' own; "
      "these rows compare the two builds on this machine and set no target for Windows");
}

}  // namespace

void MeasureWindowsBuild(BenchContext& context, PollResponder& line, ScaleRequester& scale,
                         const std::string& settings) {
  std::string missing;
  const std::string program = WineProgram::BuiltProgram(missing);
  if (program.empty()) {
    const std::string skipped = "Windows build under Wine: skipped, not built: " + missing;
    context.Say(skipped);
    context.results.AddNote(skipped);
    return;
  }
  context.Say("the Windows build under Wine: starting Wine");
  // Lives to the end of the function, so each return below stops the program and Wine and removes
  // the port links through its destructor.
  WineProgram wine(program, context.DisplayName());
  wine.WriteSettings(settings);
  std::string error;
  // The order counts: Start may have to make the folder that the links go into, and both links
  // must be in place before the program opens its ports. The first step to fail ends the chain, so
  // error holds its reason.
  if (!wine.Start(error) || !wine.MapPort(1, line.Path(), error) ||
      !wine.MapPort(2, scale.Path(), error) || !wine.StartProgram(error)) {
    context.results.AddNote("Windows build under Wine: nothing measured: " + error);
    return;
  }
  ProgramKeys keys(wine);
  if (!keys.FocusMainWindow()) {
    context.results.AddNote("Windows build under Wine: nothing measured: " + keys.Error());
    return;
  }
  WindowsFigures figures;
  if (MeasureContinuousRate(context, keys, wine.Pid(), line, figures) &&
      MeasureComparedPeriods(context, keys, line, figures)) {
    MeasureScaleLatency(context, keys, scale, figures);
  }
  AddRows(context, figures);
}

}  // namespace bench
