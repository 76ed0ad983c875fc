/*
 * Measures the program's scale window in two phases, each beside a bare loop in a child process
 * running at the same time, so that both meet the same machine load. The first compares CPU use on
 * a silent line; the second sends weight requests to both and collects reply latencies, with a
 * trace of both servers' calls when the plan asks for one. MeasureScaleWindow runs the phases in
 * order and hands their figures to helpers that add rows and notes to context.results. Servers,
 * windows and traced reactions are paired by position, program first and floor second.
 */
#include "scale_bench.h"

#include <cmath>
#include <optional>
#include <thread>

#include "results.h"
#include "scale_trace.h"
#include "timing_stats.h"

#ifndef MELVIK_FLOOR_SCALE_LOOP
#error "MELVIK_FLOOR_SCALE_LOOP must name the scale loop floor"
#endif

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 1500ms;  // the window open and its first passes run
constexpr double kSilentTargetPercent = 1.0;
constexpr double kMedianTargetMs = 0.15;
constexpr double kTailTargetMs = 1.0;
constexpr std::uint32_t kProgramSeed = 7;
constexpr std::uint32_t kFloorSeed = 11;
constexpr int kFloorSpareSeconds = 60;
constexpr auto kFinishSpare = 20s;
constexpr const char* kNeedsTracefs = "not measured (needs tracefs as root)";
// The weight the settings give (12,5) as the window normalises it.
const char* const kWeight = "012,500";

std::unique_ptr<testsupport::ChildProcess> SpawnScaleFloor(BenchContext& context,
                                                           const ScaleRequester& line,
                                                           std::chrono::seconds runFor, bool pump) {
  // The loop is told to run for the measured time plus a spare, so that it outlasts the settling
  // and waiting around it: a 200 s run is passed as 260.
  std::vector<std::string> argv = {MELVIK_FLOOR_SCALE_LOOP, line.Path(),
                                   std::to_string(runFor.count() + kFloorSpareSeconds)};
  if (pump) argv.push_back("pump");
  return context.Spawn(argv);
}

void AddSilentRow(BenchContext& context, const Stretch& program, const Stretch& floor) {
  // Both processes must have lived through the stretch; if either has gone, the row keeps its
  // place but gives neither figures nor a verdict.
  const bool measured = !program.processGone && !floor.processGone;
  context.results.Add(
      {"CPU of the scale window on a silent line (" +
           std::to_string(context.plan.silentLineWindow.count()) + " s, watchdog 10 s)",
       measured ? Percent(program.CpuPercent(), 3) : "not measured",
       measured ? Percent(floor.CpuPercent(), 3) + " bare ServeScalePass + ProcessMessages"
                : "not measured",
       Ratio(program.CpuPercent(), floor.CpuPercent()), "≤ " + Percent(kSilentTargetPercent, 1),
       Verdict(measured ? std::optional<bool>(program.CpuPercent() <= kSilentTargetPercent)
                        : std::nullopt)});
}

void AddLatencyRows(BenchContext& context, const ScaleRequestResults& program,
                    const ScaleRequestResults& floor) {
  // Late replies take the last ranks as infinity. Of 200 requests, p99 is rank 198: with 2 late it
  // is the slowest reply that came, with 3 late it is infinite and misses its target.
  const LatencyFigures p = SummarizeLatencies(program.latenciesMs, program.late);
  const LatencyFigures f = SummarizeLatencies(floor.latenciesMs, floor.late);
  context.linuxProgram.scaleLatency = p;
  // The verdict rests on the program alone and needs at least one reply in time; the floor feeds
  // only its own cell and the ratio.
  const bool measured = p.replies > 0;
  const std::string counts = std::to_string(program.requests) + " requests 350–1,000 ms apart, " +
                             std::to_string(p.late) + " late, " + std::to_string(program.wrong) +
                             " wrong";
  // One wrong weight fails this row however fast the median is; the p99 row below judges time
  // alone.
  context.results.Add(
      {"Scale reply latency, median (" + counts + ")", Latency(p, p.medianMs),
       Latency(f, f.medianMs) + " bare ServeScalePass loop", Ratio(p.medianMs, f.medianMs),
       "≤ " + Ms(kMedianTargetMs, 2),
       Verdict(measured ? std::optional<bool>(p.medianMs <= kMedianTargetMs && program.wrong == 0)
                        : std::nullopt)});
  context.results.Add(
      {"Scale reply latency, p99 (late replies ranked last)", Latency(p, p.p99Ms),
       Latency(f, f.p99Ms), Ratio(p.p99Ms, f.p99Ms), "≤ " + Ms(kTailTargetMs, 1),
       Verdict(measured ? std::optional<bool>(p.p99Ms <= kTailTargetMs) : std::nullopt)});
  if (floor.late > 0 || floor.wrong > 0) {
    context.results.AddNote("scale floor: " + std::to_string(floor.late) + " late and " +
                            std::to_string(floor.wrong) + " wrong replies");
  }
  if (program.strayBytes > 0 || program.unreadBytes > 0) {
    context.results.AddNote("scale test: " + std::to_string(program.strayBytes) +
                            " bytes outside any reply window, " +
                            std::to_string(program.unreadBytes) + " request bytes left unread");
  }
}

// What the trace of the servers' calls came to.
struct ReactionOutcome {
  // Unless start.failure is None, figures stays empty, as the trace is then never finished.
  TraceStart start;
  ScaleServerTrace::Figures figures;
};

std::string ReactionNote(const char* who, const ScaleReactions& reactions) {
  // The reads and writes are those of answered requests only, so they can be set against that
  // count: 198 answered requests with 396 writes means two writes to a reply.
  return std::string(who) + " read its " + std::to_string(reactions.latenciesMs.size()) +
         " answered requests in " + std::to_string(reactions.reads) +
         " reads and wrote the replies in " + std::to_string(reactions.writes) + " writes, " +
         std::to_string(reactions.late) + " late";
}

void AddReactionRows(BenchContext& context, const ReactionOutcome& outcome) {
  // Index 0 is the program and index 1 the bare loop, which holds only while both reactions are
  // there.
  const bool traced =
      outcome.start.failure == TraceFailure::None && outcome.figures.reactions.size() == 2;
  const std::string unmeasured =
      outcome.start.failure == TraceFailure::Unavailable ? kNeedsTracefs : "not measured";
  // Without a trace the default figures are zeros: the floor of 0 makes Ratio give its dash, and
  // cell replaces the zeros with the reason's text.
  const LatencyFigures p = traced ? SummarizeLatencies(outcome.figures.reactions[0].latenciesMs,
                                                       outcome.figures.reactions[0].late)
                                  : LatencyFigures{};
  const LatencyFigures f = traced ? SummarizeLatencies(outcome.figures.reactions[1].latenciesMs,
                                                       outcome.figures.reactions[1].late)
                                  : LatencyFigures{};
  // Without this check an untraced median of 0 ms would count as meeting the target.
  const bool measured = traced && p.replies > 0;
  const auto cell = [&](const LatencyFigures& figures, double value) {
    return traced ? Latency(figures, value) : unmeasured;
  };
  context.results.Add(
      {"Scale reply inside the program, median (read of the request's last byte to the reply's "
       "last write)",
       cell(p, p.medianMs), cell(f, f.medianMs) + (traced ? " bare ServeScalePass loop" : ""),
       Ratio(p.medianMs, f.medianMs), "≤ " + Ms(kMedianTargetMs, 2),
       Verdict(measured ? std::optional<bool>(p.medianMs <= kMedianTargetMs) : std::nullopt)});
  context.results.Add(
      {"Scale reply inside the program, p99 (late replies ranked last)", cell(p, p.p99Ms),
       cell(f, f.p99Ms), Ratio(p.p99Ms, f.p99Ms), "≤ " + Ms(kTailTargetMs, 1),
       Verdict(measured ? std::optional<bool>(p.p99Ms <= kTailTargetMs) : std::nullopt)});
  if (outcome.start.failure != TraceFailure::None) {
    context.results.AddNote("scale reply inside the program not measured: " + outcome.start.reason);
    return;
  }
  if (!traced) return;
  context.results.AddNote(
      "scale trace: " + ReactionNote("the program", outcome.figures.reactions[0]) + "; " +
      ReactionNote("the bare loop", outcome.figures.reactions[1]));
  if (outcome.figures.lost > 0) {
    context.results.AddNote("scale trace: " + std::to_string(outcome.figures.lost) +
                            " events lost; the requests they belonged to count as late");
  }
}

}  // namespace

// The scale window stays open through both phases. Rows added before a failure are kept, so a
// false result from the closing keys at the end still leaves the measurements in the results.
bool MeasureScaleWindow(BenchContext& context, ProgramKeys& keys, pid_t program, ScaleLines lines) {
  context.Say("the scale window on a silent line, beside the bare pass loop");
  if (!keys.OpenScaleWindow() || !keys.StartScaleTest()) {
    context.results.AddNote("scale test: " + keys.Error());
    return false;
  }
  std::this_thread::sleep_for(kSettle);
  {
    // This block has its own floor on its own line, and its handle is destroyed at the end of the
    // block, before the latency phase starts another floor.
    const auto floor =
        SpawnScaleFloor(context, lines.silentFloor, context.plan.silentLineWindow, true);
    // A second settling time, now for the floor just spawned, keeps its start-up out of its CPU
    // figure.
    std::this_thread::sleep_for(kSettle);
    // Both meters start before the one sleep and end after it, so the two CPU figures cover nearly
    // the same stretch.
    const StretchMeter programMeter(program, nullptr);
    const StretchMeter floorMeter(floor->Pid(), nullptr);
    std::this_thread::sleep_for(context.plan.silentLineWindow);
    AddSilentRow(context, programMeter.End(), floorMeter.End());
  }

  context.Say(std::to_string(context.plan.scaleRequests) +
              " weight requests 350–1,000 ms apart to the scale window and the bare pass loop");
  ScaleRequestPlan plan;
  plan.count = context.plan.scaleRequests;
  plan.expectWeight = kWeight;
  // The upper bound of the run, with every gap at its longest: 200 requests at 1,000 ms give 200
  // s.
  const auto runLength = plan.longestSpacing * static_cast<std::int64_t>(plan.count);
  const auto floor = SpawnScaleFloor(context, lines.floor,
                                     std::chrono::ceil<std::chrono::seconds>(runLength), false);
  std::this_thread::sleep_for(kSettle);
  // Tracing starts after the settling time, as the trace looks for the processes' open ports, and
  // before Begin, which sends the first request at once.
  ScaleServerTrace trace;
  ReactionOutcome reactions;
  if (context.plan.trace) {
    reactions.start =
        trace.Start({{program, lines.program.Path()}, {floor->Pid(), lines.floor.Path()}});
  }
  // Only the seed differs between the two lines: count, range of spacing and expected weight are
  // shared, while the requests need not fall at the same moments.
  plan.seed = kProgramSeed;
  lines.program.Begin(plan);
  plan.seed = kFloorSeed;
  lines.floor.Begin(plan);
  const auto limit =
      std::chrono::duration_cast<std::chrono::milliseconds>(runLength + kFinishSpare);
  const auto deadline = Clock::now() + limit;
  lines.program.WaitUntilFinished(limit);
  lines.floor.WaitUntilFinished(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  // The requesters are stopped before their results are read, so that the latencies and the
  // windows for the trace come from runs that have ended.
  lines.program.Stop();
  lines.floor.Stop();
  const ScaleRequestResults programResults = lines.program.Results();
  const ScaleRequestResults floorResults = lines.floor.Results();
  AddLatencyRows(context, programResults, floorResults);
  if (context.plan.trace) {
    if (reactions.start.failure == TraceFailure::None) {
      // The windows go in the order in which the servers were given to Start; swapped, each
      // server's calls would be matched against the other's requests.
      reactions.figures = trace.Finish({programResults.windows, floorResults.windows});
    }
    AddReactionRows(context, reactions);
  }

  // StopScaleTest comes first, and closing is tried only if it succeeds.
  if (!keys.StopScaleTest() || !keys.CloseScaleWindow()) {
    context.results.AddNote("scale test: " + keys.Error());
    return false;
  }
  return true;
}

}  // namespace bench
