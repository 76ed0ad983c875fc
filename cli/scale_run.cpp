/*
 * Serves weight requests on an open port until a stop, a time limit or a request limit, then
 * closes the port. The port's handle is replaced by a TimedPort that wraps it, so each pass leaves
 * times for the reply statistics and, if asked for, frames for the observer. Counts go straight
 * into the caller's report before the observer is told, so an observer that reads the report sees
 * current figures.
 */
#include "scale_run.h"

#include <memory>
#include <vector>

#include "timed_port.h"

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kSilenceNote = "silence";
constexpr std::string_view kCloseNote = "close";

std::string_view OutcomeName(scalewire::TScalePassOutcome outcome) {
  using scalewire::TScalePassOutcome;
  switch (outcome) {
    case TScalePassOutcome::NoRequest:
      return "NoRequest";
    case TScalePassOutcome::Answered:
      return "Answered";
    case TScalePassOutcome::BadRequest:
      return "BadRequest";
    case TScalePassOutcome::ReadFailed:
      break;
  }
  return "ReadFailed";
}

}  // namespace

void RunScale(scalewire::TScalePort& port, scalewire::TRequestBuffer& requestBuffer,
              const ScaleRunSettings& settings, RunControl& control, RunObserver& observer,
              ScaleReport& report) {
  std::vector<WireFrame> frames;
  auto timed =
      std::make_unique<TimedPort>(std::move(port.Handle), settings.keepFrames ? &frames : nullptr);
  // Taken before the handle moves on: the move passes on the pointer, not the object, so wire
  // stays valid until the port is closed.
  TimedPort& wire = *timed;
  port.Handle = std::move(timed);

  const Clock::time_point start = Clock::now();
  const bool timeLimited = settings.limit.duration.count() > 0;
  // Without a time limit this equals start, so it means something only together with timeLimited.
  const Clock::time_point end = start + settings.limit.duration;
  Clock::time_point watchdogStart = start;
  const auto restartWatchdog = [&watchdogStart] { watchdogStart = Clock::now(); };
  std::uint64_t passes = 0;
  std::int64_t requests = 0;

  while (!control.StopRequested() && !(timeLimited && Clock::now() >= end)) {
    const Clock::time_point passStart = Clock::now();
    // Times and frames both start empty, or a pass would take over the bytes and the request's end
    // of the one before.
    wire.BeginExchange();
    frames.clear();
    const scalewire::TScalePassOutcome outcome =
        scalewire::ServeScalePass(wire, requestBuffer, settings.weight, restartWatchdog);
    using scalewire::TScalePassOutcome;
    switch (outcome) {
      case TScalePassOutcome::NoRequest:
        // A pass without a request lasts one read time, also where a read of a device that
        // has gone fails at once; else the loop would spin.
        control.WaitUntil(passStart + serial::kReadTimeout);
        break;
      case TScalePassOutcome::Answered: {
        ++report.answered;
        const ExchangeTimes& times = wire.Times();
        // Both times are needed for a sample. A request whose last byte is read at 10 ms and whose
        // answer is written at 14 ms adds 4 ms.
        if (times.inputBeforeWritesEnd && times.lastOutput) {
          report.reply.Add(*times.lastOutput - *times.inputBeforeWritesEnd);
        }
        restartWatchdog();
        break;
      }
      case TScalePassOutcome::BadRequest:
      case TScalePassOutcome::ReadFailed:
        ++report.malformed;
        break;
    }
    // Counts empty passes too, so the numbers in the trace can have gaps: after two passes without
    // a request the first request is number 3.
    ++passes;
    if (outcome != TScalePassOutcome::NoRequest) {
      ++requests;
      observer.OnExchange(passes, OutcomeName(outcome), frames);
    }
    // With a watchdog of 10 s last restarted at 3 s, the first pass that ends at 13 s or later
    // counts one silence. The count then restarts from now, so one long pass gives one silence
    // however many intervals it covered.
    if (settings.watchdog.count() > 0 && Clock::now() - watchdogStart >= settings.watchdog) {
      ++report.silences;
      restartWatchdog();
      // A request of this pass has already been reported with its frames; the silence must not
      // show them again.
      frames.clear();
      observer.OnExchange(passes, kSilenceNote, frames);
    }
    if (settings.limit.count > 0 && requests >= settings.limit.count) break;
  }

  // Emptied before the closing, so that the last note carries only the bytes of the closing
  // itself. The wrapper writes into this vector until the port is closed, so the vector has to
  // outlive it.
  frames.clear();
  scalewire::CloseScalePort(port);
  observer.OnExchange(0, kCloseNote, frames);
}

}  // namespace cli
