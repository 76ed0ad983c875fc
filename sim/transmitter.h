// The simulator's outgoing line: a queue of byte runs written either at once or paced, one
// character time per byte, as a real line would deliver them. A paced byte is handed over
// when its stop bit would have arrived, on an absolute schedule so that late wake-ups do not
// slow the long-run rate below the line's.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "endpoint.h"
#include "wire_log.h"

namespace sim {

// Unsent bytes beyond which new runs are refused (a PC that stopped reading).
constexpr std::size_t kPendingOutputLimit = std::size_t{64} << 10;

struct PumpResult {
  bool wantWritable = false;  // the line took less than was due: wait for POLLOUT
  bool lost = false;          // the device failed
};

class Transmitter {
 public:
  // origin: the moment the run answers (for latency); finished: when its last byte went out.
  using Completion = std::function<void(Clock::time_point origin, Clock::time_point finished)>;

  // characterTime zero: every byte is due at once.
  explicit Transmitter(std::chrono::nanoseconds characterTime,
                       std::size_t pendingLimit = kPendingOutputLimit);

  // Queues bytes to go out no earlier than notBefore. False (and nothing queued) when the
  // queue would exceed its limit.
  bool Enqueue(std::span<const std::uint8_t> bytes, Clock::time_point notBefore,
               Clock::time_point origin, bool cutByNextFrame);
  // Drops the unsent bytes of every run queued with cutByNextFrame; returns how many runs.
  std::size_t CutPending();
  // When the next byte is due; empty when nothing waits, and also while the line refuses
  // bytes: the caller then waits for POLLOUT, not for a time that has already passed.
  std::optional<Clock::time_point> NextDue() const;
  bool Idle() const { return runs_.empty(); }

  // Writes what is due at now and reports every run that went out completely.
  PumpResult Pump(Endpoint& endpoint, WireLog& log, Clock::time_point now,
                  const Completion& completed);

 private:
  struct QueuedRun {
    std::vector<std::uint8_t> bytes;
    std::size_t sent = 0;
    Clock::time_point notBefore;
    Clock::time_point origin;
    bool cutByNextFrame = false;
    bool scheduled = false;
    Clock::time_point start;  // paced: byte i is due at start + (i + 1) character times
  };

  void Schedule(QueuedRun& run) const;
  Clock::time_point DueOf(const QueuedRun& run, std::size_t index) const;
  std::size_t DueCount(const QueuedRun& run, Clock::time_point now) const;

  std::chrono::nanoseconds characterTime_;
  std::size_t pendingLimit_;
  std::size_t pending_ = 0;
  std::deque<QueuedRun> runs_;
  Clock::time_point lineBusyUntil_{};
  bool stalled_ = false;  // the last Pump() ended on a full line
};

}  // namespace sim
