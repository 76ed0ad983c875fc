/*
 * Keeps queued bytes in a ring: they enter at head_ + size_ and leave at head_, so neither Push
 * nor Pop shifts what is already stored. Resize is built from the other two.
 */
#include "input_queue.h"

#include <algorithm>

namespace serial {

InputQueue::InputQueue(std::size_t capacity) : storage_(capacity) {}

void InputQueue::Resize(std::size_t capacity) {
  // Pop yields the oldest bytes first, so what size_ still counts afterwards is the newest excess.
  // Shrinking a queue of 10 bytes to 4 keeps 4 and adds 6 to dropped_.
  std::vector<std::uint8_t> kept(std::min(size_, capacity));
  Pop(kept);
  dropped_ += size_;
  storage_.assign(capacity, 0);
  head_ = 0;
  size_ = 0;
  Push(kept);
}

std::size_t InputQueue::Push(std::span<const std::uint8_t> bytes) {
  const std::size_t taken = std::min(bytes.size(), Room());
  const std::size_t capacity = storage_.size();
  // Two copies at most: up to the end of the storage, then from its start.
  std::size_t tail = capacity == 0 ? 0 : (head_ + size_) % capacity;
  std::size_t done = 0;
  // With zero capacity taken is 0, so the modulo below is not reached. With capacity 8, head_ 6
  // and size_ 1, three bytes go to slots 7, 0 and 1.
  while (done < taken) {
    const std::size_t run = std::min(taken - done, capacity - tail);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), run,
                storage_.begin() + static_cast<std::ptrdiff_t>(tail));
    done += run;
    tail = (tail + run) % capacity;
  }
  size_ += taken;
  dropped_ += bytes.size() - taken;
  return taken;
}

std::size_t InputQueue::Pop(std::span<std::uint8_t> out) {
  const std::size_t taken = std::min(out.size(), size_);
  const std::size_t capacity = storage_.size();
  std::size_t done = 0;
  while (done < taken) {
    const std::size_t run = std::min(taken - done, capacity - head_);
    std::copy_n(storage_.begin() + static_cast<std::ptrdiff_t>(head_), run,
                out.begin() + static_cast<std::ptrdiff_t>(done));
    done += run;
    head_ = (head_ + run) % capacity;
  }
  size_ -= taken;
  return taken;
}

}  // namespace serial
