// The program's link test against the benchmark's own register, beside floors polling the
// same kind of register at the same time: polls per second and CPU per poll at "Непрерывно",
// and the request period and CPU per poll at fixed rates.
#pragma once

#include "bench_context.h"
#include "program_keys.h"

namespace bench {

// The three registers: the program's (its COM1) and one for each floor.
struct LinkLines {
  PollResponder& program;
  PollResponder& sleepFloor;
  PollResponder& timerFloor;
};

// The program runs, idle, with the focus on Start; it is left so. False when the program
// could not be driven any more (the reason is in the notes).
bool MeasureContinuous(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines);
bool MeasureFixedRates(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines);

}  // namespace bench
