// The Windows build under Wine on the benchmark's display, beside Win32 floors of its own run
// under the same Wine server in the same run: an empty Win32 window for start-up, the CPU until
// the window maps and the memory, with the main window's controls in plain Win32 beside it (the
// same native windows without the layer); a bare Win32 loop making a poll's kernel32 calls for
// polls per second, CPU per poll and the request period; a bare Win32 scale loop for the reply
// latency. CPU counts the prefix's Wine server, which does part of every Windows program's
// work. Wine's timers and serial ports stand in for Windows' own: these rows measure the
// window layer and the program against what Win32 itself costs here, not Windows.
#pragma once

#include <string>

#include "bench_context.h"
#include "poll_responder.h"
#include "scale_requester.h"

namespace bench {

// The Windows build's lines: its COM1 (the register the Linux program polled), its COM2 (the
// scale requester) and the scale floor's COM3.
struct WindowsLines {
  PollResponder& link;
  ScaleRequester& scale;
  ScaleRequester& floorScale;
};

// Runs after the Linux program has stopped, with settings as its melvik.ini. Without the
// Windows build or Wine it adds a note saying so and measures nothing.
void MeasureWindowsBuild(BenchContext& context, WindowsLines lines, const std::string& settings);

}  // namespace bench
