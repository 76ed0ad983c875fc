// The program's link test at fixed rates, beside three floors polling at the same rate at the
// same time, each against a register of its own: the request period's mean and tail at the
// register and at each poller's own writes, the machine's own wake-up lateness beside them,
// and the CPU per poll.
#pragma once

#include "link_steps.h"

namespace bench {

// The program runs, idle, with the focus on Start; it is left so. False when the program
// could not be driven any more (the reason is in the notes).
bool MeasureFixedRates(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines);

}  // namespace bench
