// Every byte that crossed the simulator's end of the cable, in order, with the steady-clock
// time at which the read delivered it or the write handed it over. Thread-safe: the worker
// records, tests read snapshots and may block until a number of bytes has been seen.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace sim {

using Clock = std::chrono::steady_clock;

enum class Direction : std::uint8_t { FromPc, ToPc };

struct WireByte {
  Clock::time_point time;
  Direction direction = Direction::FromPc;
  std::uint8_t value = 0;
};

// Called on the worker thread for every chunk, whether or not the log keeps it (for traces).
using WireSink = std::function<void(Clock::time_point, Direction, std::span<const std::uint8_t>)>;

// Enough for minutes of polling in a test; a longer run keeps counting but stops storing.
constexpr std::size_t kDefaultWireLogCapacity = std::size_t{1} << 20;

class WireLog {
 public:
  explicit WireLog(std::size_t capacity = kDefaultWireLogCapacity, WireSink sink = {});

  void Record(Direction direction, std::span<const std::uint8_t> bytes, Clock::time_point time);

  std::vector<WireByte> Entries() const;
  std::vector<std::uint8_t> Bytes(Direction direction) const;
  // Bytes seen in a direction, stored or not.
  std::size_t Count(Direction direction) const;
  // Bytes seen but not stored because the log was full.
  std::size_t Dropped() const;
  // Blocks until at least count bytes have been seen in direction; false on time-out.
  bool WaitForCount(Direction direction, std::size_t count,
                    std::chrono::milliseconds timeout) const;
  void Clear();

 private:
  const std::size_t capacity_;
  const WireSink sink_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<WireByte> entries_;
  std::size_t fromPc_ = 0;
  std::size_t toPc_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace sim
