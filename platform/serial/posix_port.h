// A serial port on a POSIX terminal device: the backend behind SystemPortOpener.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "port_limits.h"
#include "serial_port.h"

namespace serial {

// Slack on top of the transmit time of the queued bytes before Flush() gives up.
constexpr auto kDrainMargin = std::chrono::milliseconds{500};

class PosixPort final : public Port {
 public:
  // Opens path for reading and writing without making it the controlling terminal,
  // refuses anything that is not a terminal before a byte is written, and takes the port
  // exclusively (flock, which holds for root too, and TIOCEXCL). nullptr on failure, with
  // the reason in errorText.
  static std::unique_ptr<Port> Open(const std::string& path, std::string& errorText);

  ~PosixPort() override;
  PosixPort(const PosixPort&) = delete;
  PosixPort& operator=(const PosixPort&) = delete;

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override;
  bool SetState(const DCB& dcb) override;
  bool SetTimeouts(const COMMTIMEOUTS& timeouts) override;
  bool Escape(CommFunction function) override;
  ReadResult Read(std::span<std::uint8_t> buffer) override;
  WriteResult Write(std::span<const std::uint8_t> data) override;
  bool Flush() override;
  std::string LastErrorText() const override;

 private:
  explicit PosixPort(int fd) : fd_(fd) {}

  // Records the text of errno for the call that just failed; returns false for chaining.
  bool NoteOsError(const char* call);
  bool NoteError(std::string text);
  bool ChangeModemLine(int line, bool raise);
  std::chrono::milliseconds TransmitTime(std::size_t byteCount) const;

  int fd_ = -1;
  COMMTIMEOUTS timeouts_{};
  std::size_t inputQueue_ = 0;
  std::size_t outputQueue_ = 0;
  std::uint32_t lineSpeed_ = 0;  // bit/s of the last SetState(); 0 before it
  unsigned bitsPerCharacter_ = 0;
  std::string lastError_;
};

}  // namespace serial
