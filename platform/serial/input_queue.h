// The input queue of a port: the bytes that have arrived and wait to be read, held to a fixed
// size as a driver holds its receive queue. Bytes that find it full are dropped and counted,
// as on a driver overrun; the bytes already queued are never displaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace serial {

class InputQueue {
 public:
  explicit InputQueue(std::size_t capacity);

  // Changes the size. Queued bytes beyond the new size (the newest) are dropped and counted.
  void Resize(std::size_t capacity);

  // Queues the bytes that fit, in order; the rest are dropped. Returns how many were queued.
  std::size_t Push(std::span<const std::uint8_t> bytes);
  // Moves up to out.size() of the oldest bytes into out; returns how many.
  std::size_t Pop(std::span<std::uint8_t> out);

  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return storage_.size(); }
  std::size_t Room() const { return storage_.size() - size_; }
  std::uint64_t Dropped() const { return dropped_; }

 private:
  std::vector<std::uint8_t> storage_;  // a ring: size_ bytes from head_, wrapping
  std::size_t head_ = 0;
  std::size_t size_ = 0;
  std::uint64_t dropped_ = 0;
};

}  // namespace serial
