// A serial port on a POSIX terminal device: the backend behind SystemPortOpener.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "input_queue.h"
#include "port_limits.h"
#include "posix_terminal.h"
#include "posix_wait.h"
#include "serial_port.h"

namespace serial {

// The input queue before SetQueueSizes() sizes it, and the largest size it takes.
constexpr std::size_t kDefaultInputQueue = 4096;
constexpr std::size_t kLargestInputQueue = 1 << 16;
// What one read() call takes from the device at most.
constexpr std::size_t kIntakeChunk = 4096;

class PosixPort final : public Port {
 public:
  // Opens path as a TerminalDescriptor does (only serial lines, exclusively) and makes its
  // reads tell "nothing yet" from "hung up". nullptr on failure, with the reason in error.
  static std::unique_ptr<Port> Open(const std::string& path, PortError& error);

  PosixPort(const PosixPort&) = delete;
  PosixPort& operator=(const PosixPort&) = delete;

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override;
  bool SetState(const DCB& dcb) override;
  bool SetTimeouts(const COMMTIMEOUTS& timeouts) override;
  bool Escape(CommFunction function) override;
  ReadResult Read(std::span<std::uint8_t> buffer) override;
  WriteResult Write(std::span<const std::uint8_t> data) override;
  bool Flush() override;
  PortError LastError() const override;
  bool DeviceGone() const override { return gone_; }
  std::uint64_t DroppedInputBytes() const override { return input_.Dropped(); }

 private:
  explicit PosixPort(TerminalDescriptor terminal);

  int Fd() const { return terminal_.Fd(); }
  // Records errno for the call that just failed; returns false for chaining.
  bool NoteOsError(const char* call);
  bool NoteError(PortErrorKind kind, std::string text);
  bool NoteGone();
  bool ChangeModemLine(int line, bool raise);

  enum class Intake { Some, Nothing, Gone, Failed };
  // Moves what the device holds into the input queue without waiting; what finds the queue
  // full is dropped. Some: at least one byte was queued.
  Intake TakeInput();
  // Blocks without spinning until deadline, for a read on a device that has gone.
  static void WaitOut(Deadline deadline);

  TerminalDescriptor terminal_;
  InputQueue input_{kDefaultInputQueue};
  // Where each read() of the device lands before the queue takes it; a member, so that a
  // one-byte read does not clear it every time.
  std::array<std::uint8_t, kIntakeChunk> intakeChunk_{};
  COMMTIMEOUTS timeouts_{};
  std::size_t outputQueue_ = 0;
  DCB line_{};                  // the last record applied; its speed sizes the drain
  bool gone_ = false;           // the device has gone; it does not come back to this port
  bool outputStalled_ = false;  // a write gave up on the stall guard; cleared by progress
  PortError lastError_;
};

}  // namespace serial
