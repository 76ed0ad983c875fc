/*
 * Connects a run to the console. The run asks ConsoleControl when to stop and lets it do the
 * waiting, and reports each exchange to ConsoleObserver, which writes the trace and the live line
 * to stderr.
 */
#include "console_run.h"

#include <algorithm>
#include <thread>

#include "console.h"
#include "stop_signals.h"
#include "trace_format.h"

namespace cli {

bool ConsoleControl::StopRequested() { return cli::StopRequested(); }

void ConsoleControl::WaitUntil(Clock::time_point deadline) {
  // Each slice blocks; the number of slices is bounded by the deadline.
  for (Clock::time_point now = Clock::now(); now < deadline && !StopRequested();
       now = Clock::now()) {
    // The slice is cut at the deadline, so a wait of 120 ms sleeps 50, 50 and about 20 ms.
    std::this_thread::sleep_until(std::min(deadline, now + kStopCheckSlice));
  }
}

void ConsoleObserver::OnExchange(std::uint64_t number, std::string_view note,
                                 const std::vector<WireFrame>& frames) {
  if (trace_) {
    std::string lines;
    for (const WireFrame& frame : frames) lines += TraceFrameLine(number, frame) + "\n";
    lines += TraceNoteLine(std::chrono::system_clock::now(), number, note) + "\n";
    WriteText(Stream::Err, lines);
  }
  if (!live_) return;
  const auto now = std::chrono::steady_clock::now();
  // Number 0 marks the closing exchange, which is drawn even within the refresh interval so that
  // the last counters show.
  if (now - lastDrawn_ < kLiveLineRefresh && number != 0) return;
  lastDrawn_ = now;
  WriteText(Stream::Err, line_.Redraw(liveLine_()));
}

void ConsoleObserver::Finish() {
  if (const std::string clear = line_.Clear(); !clear.empty()) WriteText(Stream::Err, clear);
}

}  // namespace cli
