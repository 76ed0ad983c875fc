/*
 * Passes reads and writes to the wrapped port, then stamps the time after each call returns and
 * files the bytes by direction.
 */
#include "timed_port.h"

namespace cli {

serial::ReadResult TimedPort::Read(std::span<std::uint8_t> buffer) {
  const serial::ReadResult result = port_.Read(buffer);
  // A read without bytes leaves times and frames untouched, so waiting never counts as input.
  if (result.count == 0) return result;
  const auto now = std::chrono::steady_clock::now();
  times_.lastInput = now;
  // Freezes at the first write: reads at 1 and 3 ms and a write at 5 ms leave 3 ms.
  if (!times_.lastOutput) times_.inputBeforeWritesEnd = now;
  Keep(Direction::In, buffer.first(result.count));
  return result;
}

serial::WriteResult TimedPort::Write(std::span<const std::uint8_t> data) {
  const serial::WriteResult result = port_.Write(data);
  const auto now = std::chrono::steady_clock::now();
  times_.lastOutput = now;
  if (!times_.lastInput) times_.writesBeforeInputEnd = now;
  // The trace shows what the program asked to send, also when the driver took less.
  Keep(Direction::Out, data);
  return result;
}

void TimedPort::Keep(Direction direction, std::span<const std::uint8_t> bytes) {
  if (frames_ == nullptr) return;
  // Later bytes in the same direction join the open frame and keep its start time.
  if (frames_->empty() || frames_->back().direction != direction) {
    frames_->push_back(WireFrame{direction, std::chrono::system_clock::now(), {}});
  }
  frames_->back().bytes.insert(frames_->back().bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace cli
