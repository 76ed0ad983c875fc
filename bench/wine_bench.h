// The Windows build under Wine on the benchmark's display, against the register and a scale
// requester of the same run: polls per second at "Непрерывно", the request period at 25 ms and
// the scale reply latency, each beside the Linux program's figure. Wine's timers and serial
// ports stand in for Windows' own, so these rows compare the builds, not Windows.
#pragma once

#include <string>

#include "bench_context.h"
#include "poll_responder.h"
#include "scale_requester.h"

namespace bench {

// Runs after the Linux program has stopped: line is its COM1 and scale its COM2, settings its
// melvik.ini. Without the Windows build or Wine it adds a note saying so and measures nothing.
void MeasureWindowsBuild(BenchContext& context, PollResponder& line, ScaleRequester& scale,
                         const std::string& settings);

}  // namespace bench
