/*
 * Runs the poll loop of the link test on one thread. The port is wrapped in a TimedPort, which
 * records times and, for the trace, frames; each pass waits for the PollSchedule, polls once,
 * counts the outcome and tells the observer. A stop request, the time limit or the poll count ends
 * the loop, and each of these leads to the same closing sequence. The report is updated before the
 * observer is called, so a live line drawn from it includes the poll just made.
 */
#include "link_run.h"

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "link_protocol.h"
#include "poll_schedule.h"
#include "rate_table.h"

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kClosingNote = "closing";

std::string_view OutcomeName(linkwire::TPollOutcome outcome) {
  using linkwire::TPollOutcome;
  switch (outcome) {
    case TPollOutcome::Ok:
      return "Ok";
    case TPollOutcome::PortError:
      return "PortError";
    case TPollOutcome::NoReply:
      return "NoReply";
    case TPollOutcome::BadReply:
      return "BadReply";
    case TPollOutcome::NoBlockEnd:
      return "NoBlockEnd";
    case TPollOutcome::NoChecksum:
      break;
  }
  return "NoChecksum";
}

Clock::duration Milliseconds(unsigned ms) { return std::chrono::milliseconds{ms}; }

}  // namespace

void RunLink(serial::PortHandle& port, const LinkRunSettings& settings, RunControl& control,
             RunObserver& observer, LinkReport& report) {
  std::vector<WireFrame> frames;
  auto timed =
      std::make_unique<TimedPort>(std::move(port), settings.keepFrames ? &frames : nullptr);
  // The reference stays good after the move below, since only the ownership passes to handle; it
  // must not be used once the port is closed. frames is declared earlier so that it outlives the
  // wrapper that points to it.
  TimedPort& wire = *timed;
  serial::PortHandle handle = std::move(timed);

  // Seeded from the clock in seconds, as the window seeds its generator.
  std::mt19937 random(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::seconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count()));
  const bool randomRate = settings.rateItem == linkrate::kRandomIndex;
  const auto fixed = linkrate::StartInterval(settings.rateItem);
  // The random rate's first poll waits a draw as well: unlike the window's timer, a run has
  // no interval left from an earlier one.
  const Clock::duration first =
      fixed ? Milliseconds(*fixed)
            : Milliseconds(linkrate::RandomInterval(linkrate::DrawNonNegative(random)));

  const Clock::time_point start = Clock::now();
  const bool timeLimited = settings.limit.duration.count() > 0;
  const Clock::time_point end = start + settings.limit.duration;
  PollSchedule schedule(start, first);
  std::optional<Clock::time_point> previousTick;
  std::uint64_t polls = 0;

  while (!control.StopRequested()) {
    const Clock::time_point due = schedule.Due();
    // A poll due at or after the end is not started, but the time is waited out. At 300 ms with a
    // limit of 1 s, polls fall due at 300, 600 and 900 ms, and the run then waits until 1000 ms.
    if (timeLimited && due >= end) {
      control.WaitUntil(end);
      break;
    }
    control.WaitUntil(due);
    // The wait returns early on a stop, so the flag is checked again before a poll is counted.
    if (control.StopRequested()) break;

    const Clock::time_point tick = Clock::now();
    // Measured from start to start, so n polls give n - 1 periods.
    if (previousTick) report.period.Add(tick - *previousTick);
    previousTick = tick;
    IncrementCounter(report.counters.Total);
    linkwire::RaisePollPriority();
    // A random interval counts from this poll's start, while the fixed rate advances after the
    // poll's end to drop missed ticks. Making both calls for one tick would move the schedule
    // twice.
    if (randomRate) {
      schedule.Restart(tick,
                       Milliseconds(linkrate::RandomInterval(linkrate::DrawNonNegative(random))));
    }
    wire.BeginExchange();
    frames.clear();
    const linkwire::TPollResult result =
        linkwire::PollRegister(wire, settings.registerNumber, settings.lineSpeed);
    IncrementCounter(CounterFor(report.counters, result.Outcome));
    if (result.Outcome == linkwire::TPollOutcome::Ok) {
      report.lastId = result.IdText;
      const ExchangeTimes& times = wire.Times();
      // A reply time is taken from Ok polls, and only when both of its marks were recorded.
      if (times.writesBeforeInputEnd && times.lastInput) {
        report.reply.Add(*times.lastInput - *times.writesBeforeInputEnd);
      }
    }
    if (!randomRate) schedule.Advance(Clock::now());
    observer.OnExchange(++polls, OutcomeName(result.Outcome), frames);
    if (settings.limit.count > 0 && polls >= static_cast<std::uint64_t>(settings.limit.count)) {
      break;
    }
  }

  // Drops the last poll's frames, so that the closing note comes with the closing frames alone.
  frames.clear();
  linkwire::CloseLinkPort(handle);
  observer.OnExchange(0, kClosingNote, frames);
}

}  // namespace cli
