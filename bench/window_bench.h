// The program's window beside a bare Qt window and beside the main window's controls built in
// plain Qt: start-up to the mapped window with the CPU it took and the memory after 1.5 s, and
// the CPU of an idle window.
#pragma once

#include "bench_context.h"

namespace bench {

// Starts the program, the bare window and the plain Qt main window the plan's number of rounds
// each, interleaved.
void MeasureStartUp(BenchContext& context);

// The program (already running, pid), and a bare window and a plain Qt main window started
// beside it, all left alone.
void MeasureIdleWindow(BenchContext& context, pid_t program);

}  // namespace bench
