// Steps that the link parts of the benchmark share: the lines, starting a poll loop floor,
// counting a process's polls over a stretch, and stopping the program's test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "bench_context.h"
#include "paced_register.h"
#include "poll_responder.h"
#include "program_keys.h"

namespace bench {

// The registers: the program's (its COM1), which the floors also use when the program has
// stopped, and one for each floor that polls beside the program, each answering at once; and
// one behind a paced line (the program's COM3).
struct LinkLines {
  PollResponder& program;
  PollResponder& sleepFloor;
  PollResponder& timerFloor;
  PollResponder& windowFloor;
  PacedRegister& paced;
};

inline constexpr int kContinuousIndex = 14;  // "Непрерывно" in the rate group
// CPU per poll against the floor of TTimer, PollRegister and two counters in plain Qt.
inline constexpr double kCpuPerPollRatio = 1.2;
inline constexpr const char* kSleepFloorName = "bare PollRegister loop";
inline constexpr const char* kTimerFloorName = "TTimer + PollRegister, no window";
inline constexpr const char* kWindowFloorName =
    "TTimer + PollRegister + two QLineEdits in plain Qt";

// The poll loop floor on line, every intervalMs (0: back to back) paced by "sleep", "timer"
// or "window" (the timer with two counters in a plain Qt window), for runFor and a margin at
// most.
std::unique_ptr<testsupport::ChildProcess> SpawnPollFloor(BenchContext& context,
                                                          const PolledLine& line, int intervalMs,
                                                          const char* pacing,
                                                          std::chrono::seconds runFor);

// Polls of a process at its line over window, from a warm-up after its first poll on; empty
// when it does not poll.
std::optional<Stretch> MeasurePolling(pid_t pid, const PolledLine& line,
                                      std::chrono::seconds window);
// The same with the CPU of several processes together (see StretchMeter).
std::optional<Stretch> MeasurePolling(const std::vector<pid_t>& pids, const PolledLine& line,
                                      std::chrono::seconds window);

// Space on Stop, and the closing sequence at line that shows the program took it; false with
// a note when not.
bool StopProgramTest(BenchContext& context, ProgramKeys& keys, const PolledLine& line);

}  // namespace bench
