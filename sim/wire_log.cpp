/*
 * Keeps a bounded list of bytes in both directions together with counters that go on after the
 * list is full. Record() hands each chunk to the sink, stores what fits, adds to the counters and
 * wakes waiters. The mutex guards the list and the counters, and the readers return copies, so a
 * result stays valid while recording goes on.
 */
#include "wire_log.h"

#include <utility>

namespace sim {

WireLog::WireLog(std::size_t capacity, WireSink sink)
    : capacity_(capacity), sink_(std::move(sink)) {}

void WireLog::Record(Direction direction, std::span<const std::uint8_t> bytes,
                     Clock::time_point time) {
  // Called before the mutex is taken, so a slow sink does not hold up readers. The chunk is not
  // yet in the log at this point.
  if (sink_) {
    sink_(time, direction, bytes);
  }
  {
    const std::lock_guard lock(mutex_);
    for (const std::uint8_t value : bytes) {
      // Checked per byte, so a chunk may be stored in part: with room for 1 of 3 bytes, one is
      // kept, dropped_ grows by 2 and the direction's counter by 3.
      if (entries_.size() < capacity_) {
        entries_.push_back({time, direction, value});
      } else {
        ++dropped_;
      }
    }
    (direction == Direction::FromPc ? fromPc_ : toPc_) += bytes.size();
  }
  changed_.notify_all();
}

std::vector<WireByte> WireLog::Entries() const {
  const std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::uint8_t> WireLog::Bytes(Direction direction) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::uint8_t> bytes;
  for (const auto& entry : entries_) {
    if (entry.direction == direction) {
      bytes.push_back(entry.value);
    }
  }
  return bytes;
}

std::size_t WireLog::Count(Direction direction) const {
  const std::lock_guard lock(mutex_);
  return direction == Direction::FromPc ? fromPc_ : toPc_;
}

std::size_t WireLog::Dropped() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

bool WireLog::WaitForCount(Direction direction, std::size_t count,
                           std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Tests the counter rather than the list, so waiting still works once storage is full. The
  // predicate also covers spurious wake-ups and bytes that arrived before the call.
  return changed_.wait_for(
      lock, timeout, [&] { return (direction == Direction::FromPc ? fromPc_ : toPc_) >= count; });
}

void WireLog::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
  fromPc_ = 0;
  toPc_ = 0;
  dropped_ = 0;
}

}  // namespace sim
