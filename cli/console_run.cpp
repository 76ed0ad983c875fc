#include "console_run.h"

#include <algorithm>
#include <thread>

#include "console.h"
#include "stop_signals.h"
#include "trace_format.h"

namespace cli {

namespace {

// Characters on the screen: UTF-8 continuation bytes take no column.
std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

bool ConsoleControl::StopRequested() { return cli::StopRequested(); }

void ConsoleControl::WaitUntil(Clock::time_point deadline) {
  // Each slice blocks; the number of slices is bounded by the deadline.
  for (Clock::time_point now = Clock::now(); now < deadline && !StopRequested();
       now = Clock::now()) {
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
  if (now - lastDrawn_ < kLiveLineRefresh && number != 0) return;
  lastDrawn_ = now;
  Draw(liveLine_());
}

void ConsoleObserver::Draw(const std::string& text) {
  const std::size_t width = Columns(text);
  // Blanks over what is left of a longer line before; no terminal escapes, which an older
  // Windows console would print.
  std::string line = "\r" + text;
  if (drawnWidth_ > width) line += std::string(drawnWidth_ - width, ' ');
  drawnWidth_ = width;
  WriteText(Stream::Err, line);
}

void ConsoleObserver::Finish() {
  if (!live_ || drawnWidth_ == 0) return;
  WriteText(Stream::Err, "\r" + std::string(drawnWidth_, ' ') + "\r");
  drawnWidth_ = 0;
}

}  // namespace cli
