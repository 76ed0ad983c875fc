// The program's link test at "Непрерывно" against the benchmark's own register, beside floors
// polling the same kind of register: polls per second and CPU per poll, and the rate over a
// line paced at the line speed.
#pragma once

#include "link_steps.h"

namespace bench {

// The program runs, idle, with the focus on Start; it is left so. False when the program
// could not be driven any more (the reason is in the notes).
bool MeasureContinuous(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines);
bool MeasurePacedLine(BenchContext& context, ProgramKeys& keys, pid_t program, LinkLines lines);

}  // namespace bench
