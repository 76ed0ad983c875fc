// A serial port that notes when bytes went out and came in, for the reply times, and keeps
// the bytes of each direction as frames for the trace. It owns the port it wraps and passes
// every call through unchanged, so the protocol code sees an ordinary port and closes both.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "com_port.h"
#include "serial_port.h"

namespace cli {

enum class Direction { Out, In };  // PC to the far end, and back

// The bytes of one direction without a change of direction in between.
struct WireFrame {
  Direction direction;
  std::chrono::system_clock::time_point started;  // wall-clock time of its first byte
  std::vector<std::uint8_t> bytes;
};

// The times of one exchange (a poll, a pass) on the monotonic clock.
struct ExchangeTimes {
  // The last write before the first byte came in: the request's end on the link.
  std::optional<std::chrono::steady_clock::time_point> writesBeforeInputEnd;
  std::optional<std::chrono::steady_clock::time_point> lastInput;  // last read with bytes
  std::optional<std::chrono::steady_clock::time_point> lastOutput;
  // The last read with bytes before the first write: the request's end for the scale.
  std::optional<std::chrono::steady_clock::time_point> inputBeforeWritesEnd;
};

class TimedPort final : public serial::Port {
 public:
  // frames: where the bytes go for the trace, frame by frame (allocates); nullptr keeps only
  // the times. It is the caller's, so that the frames of the closing outlive the port.
  TimedPort(serial::PortHandle port, std::vector<WireFrame>* frames)
      : owned_(std::move(port)), port_(*owned_), frames_(frames) {}

  // Starts a new exchange: its times start empty.
  void BeginExchange() { times_ = ExchangeTimes{}; }
  const ExchangeTimes& Times() const { return times_; }

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override {
    return port_.SetQueueSizes(inputQueue, outputQueue);
  }
  bool SetState(const serial::DCB& dcb) override { return port_.SetState(dcb); }
  bool SetTimeouts(const serial::COMMTIMEOUTS& timeouts) override {
    return port_.SetTimeouts(timeouts);
  }
  bool Escape(serial::CommFunction function) override { return port_.Escape(function); }
  serial::ReadResult Read(std::span<std::uint8_t> buffer) override;
  serial::WriteResult Write(std::span<const std::uint8_t> data) override;
  bool Flush() override { return port_.Flush(); }
  serial::PortError LastError() const override { return port_.LastError(); }
  bool DeviceGone() const override { return port_.DeviceGone(); }
  std::uint64_t DroppedInputBytes() const override { return port_.DroppedInputBytes(); }

 private:
  void Keep(Direction direction, std::span<const std::uint8_t> bytes);

  serial::PortHandle owned_;
  serial::Port& port_;
  std::vector<WireFrame>* const frames_;
  ExchangeTimes times_;
};

}  // namespace cli
