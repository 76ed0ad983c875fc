// The program's scale test window against the benchmark's own register, beside a bare
// ServeScalePass loop served the same way at the same time: CPU on a silent line, and the
// reply latency at a register's realistic spacing of requests.
#pragma once

#include "bench_context.h"
#include "program_keys.h"
#include "scale_requester.h"

namespace bench {

struct ScaleLines {
  ScaleRequester& program;  // the program's COM2
  ScaleRequester& floor;
  ScaleRequester& silentFloor;  // never asked to send
};

// From the main window idle with the focus on Start; leaves the main window with the focus
// on the scale test button. False when the program could not be driven any more (the reason
// is in the notes).
bool MeasureScaleWindow(BenchContext& context, ProgramKeys& keys, pid_t program, ScaleLines lines);

}  // namespace bench
