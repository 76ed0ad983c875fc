/*
 * Starts poll loop floors, and measures or stops whatever polls a line. Progress is judged by the
 * line's own counters: a new request shows that polling has begun, a new closing sequence that it
 * has ended.
 */
#include "link_steps.h"

#include <thread>

#ifndef MELVIK_FLOOR_POLL_LOOP
#error "MELVIK_FLOOR_POLL_LOOP must name the poll loop floor"
#endif

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kWarmUp = 1s;
constexpr auto kStopLimit = 5s;
constexpr auto kStopPause = 10ms;
constexpr auto kFirstPollLimit = 5s;
// A floor runs at most this long past what the plan needs, should it not be stopped.
constexpr int kFloorSpareSeconds = 60;

}  // namespace

std::unique_ptr<testsupport::ChildProcess> SpawnPollFloor(BenchContext& context,
                                                          const PolledLine& line, int intervalMs,
                                                          const char* pacing,
                                                          std::chrono::seconds runFor) {
  // The floor gets its run time as an argument: for a 10 s window it is "70", which also covers
  // the wait for the first poll and the warm-up.
  return context.Spawn({MELVIK_FLOOR_POLL_LOOP, line.Path(), std::to_string(intervalMs), pacing,
                        std::to_string(runFor.count() + kFloorSpareSeconds)});
}

bool StopProgramTest(BenchContext& context, ProgramKeys& keys, const PolledLine& line) {
  // Read before the key press; a closing sequence counted earlier would otherwise hide the
  // program's quick answer.
  const std::size_t closings = line.Closings();
  if (!keys.PressFocusedButton()) {
    context.results.AddNote("link test: " + keys.Error());
    return false;
  }
  const auto deadline = Clock::now() + kStopLimit;
  while (line.Closings() == closings && Clock::now() < deadline) {
    std::this_thread::sleep_for(kStopPause);
  }
  // Tests the counter and not the clock, so a closing sequence arriving just at the deadline still
  // counts.
  if (line.Closings() == closings) {
    context.results.AddNote("link test: Stop sent no closing sequence within 5 s");
    return false;
  }
  return true;
}

std::optional<Stretch> MeasurePolling(pid_t pid, const PolledLine& line,
                                      std::chrono::seconds window) {
  return MeasurePolling(std::vector<pid_t>{pid}, line, window);
}

std::optional<Stretch> MeasurePolling(const std::vector<pid_t>& pids, const PolledLine& line,
                                      std::chrono::seconds window) {
  // Counts from the present total, since earlier pollers of this line have already raised it.
  if (!line.WaitForRequests(
          line.Requests() + 1,
          std::chrono::duration_cast<std::chrono::milliseconds>(kFirstPollLimit))) {
    return std::nullopt;
  }
  std::this_thread::sleep_for(kWarmUp);
  // Created after the warm-up, which keeps start-up work out of the figures.
  const StretchMeter meter(pids, &line);
  std::this_thread::sleep_for(window);
  const Stretch stretch = meter.End();
  if (stretch.processGone || stretch.polls == 0) return std::nullopt;
  return stretch;
}

}  // namespace bench
