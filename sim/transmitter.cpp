/*
 * Sends queued byte runs strictly in order, either at once or paced by a character time per byte.
 * Enqueue() adds a run and Pump() writes as much of the head run as is due, moving on only when
 * that run is finished. NextDue() tells the caller when to pump again. A run gets its start time
 * only when it reaches the head, because that depends on when the line became free after the run
 * before it. pending_ counts unsent bytes over the whole queue and must change with every byte
 * sent or cut.
 */
#include "transmitter.h"

#include <algorithm>

namespace sim {

Transmitter::Transmitter(std::chrono::nanoseconds characterTime, std::size_t pendingLimit)
    : characterTime_(characterTime), pendingLimit_(pendingLimit) {}

bool Transmitter::Enqueue(std::span<const std::uint8_t> bytes, Clock::time_point notBefore,
                          Clock::time_point origin, bool cutByNextFrame) {
  if (bytes.empty()) {
    return true;
  }
  if (pending_ + bytes.size() > pendingLimit_) {
    return false;
  }
  QueuedRun run;
  run.bytes.assign(bytes.begin(), bytes.end());
  run.notBefore = notBefore;
  run.origin = origin;
  run.cutByNextFrame = cutByNextFrame;
  pending_ += bytes.size();
  runs_.push_back(std::move(run));
  return true;
}

std::size_t Transmitter::CutPending() {
  std::size_t cut = 0;
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (it->cutByNextFrame) {
      // The bytes already sent were taken off pending_ by Pump(), so only the rest is subtracted:
      // a run of 10 with 4 sent gives back 6.
      pending_ -= it->bytes.size() - it->sent;
      it = runs_.erase(it);
      ++cut;
    } else {
      ++it;
    }
  }
  return cut;
}

void Transmitter::Schedule(QueuedRun& run) const {
  if (!run.scheduled) {
    // Fixed once per run: later changes of lineBusyUntil_ must not move the start that the run's
    // due times are counted from.
    run.start = std::max(run.notBefore, lineBusyUntil_);
    run.scheduled = true;
  }
}

Clock::time_point Transmitter::DueOf(const QueuedRun& run, std::size_t index) const {
  const auto start = run.scheduled ? run.start : std::max(run.notBefore, lineBusyUntil_);
  const auto characters = static_cast<std::chrono::nanoseconds::rep>(index + 1);
  return start + characterTime_ * characters;
}

std::size_t Transmitter::DueCount(const QueuedRun& run, Clock::time_point now) const {
  const std::size_t left = run.bytes.size() - run.sent;
  if (characterTime_.count() == 0) {
    return now >= run.notBefore ? left : 0;
  }
  if (now < DueOf(run, run.sent)) {
    return 0;
  }
  // Reads run.start directly, so the run must have been through Schedule(), as Pump() does first.
  // With 1 ms characters, 3.5 ms after the start and 1 byte sent, dueTotal is 3 and 2 more bytes
  // are due.
  const auto sinceStart = now - run.start;
  const auto dueTotal = static_cast<std::size_t>(sinceStart / characterTime_);
  return std::min(left, dueTotal - run.sent);
}

std::optional<Clock::time_point> Transmitter::NextDue() const {
  if (runs_.empty() || stalled_) {
    return std::nullopt;
  }
  const QueuedRun& head = runs_.front();
  if (characterTime_.count() == 0) {
    return head.notBefore;
  }
  return DueOf(head, head.sent);
}

PumpResult Transmitter::Pump(Endpoint& endpoint, WireLog& log, Clock::time_point now,
                             const Completion& completed) {
  PumpResult result;
  while (!runs_.empty()) {
    QueuedRun& head = runs_.front();
    Schedule(head);
    const std::size_t due = DueCount(head, now);
    if (due == 0) {
      break;
    }
    const IoResult io = endpoint.Write(std::span(head.bytes).subspan(head.sent, due));
    if (io.status == IoStatus::Lost) {
      result.lost = true;
      break;
    }
    if (io.status == IoStatus::WouldBlock) {
      result.wantWritable = true;
      break;
    }
    const auto written = Clock::now();
    log.Record(Direction::ToPc, std::span(head.bytes).subspan(head.sent, io.count), written);
    head.sent += io.count;
    pending_ -= io.count;
    // When paced, the line counts as busy until the last byte's scheduled time, not the time of
    // the write, so a late write does not delay the next run.
    lineBusyUntil_ = characterTime_.count() == 0 ? written : DueOf(head, head.sent - 1);
    if (head.sent == head.bytes.size()) {
      const auto origin = head.origin;
      runs_.pop_front();
      if (completed) {
        completed(origin, written);
      }
      continue;
    }
    // A short write means the device is full. If everything due was written but the run is
    // unfinished, the next pass finds nothing due at the same now and ends the loop.
    if (io.count < due) {
      result.wantWritable = true;
      break;
    }
  }
  stalled_ = result.wantWritable;
  return result;
}

}  // namespace sim
