// A serial port through the Windows comm functions: the backend behind SystemPortOpener on
// Windows. The time-out record goes to the driver as it is (SetCommTimeouts), so reads and
// writes follow the Windows rules themselves, and the driver holds input to the size given to
// SetupComm where the driver does so. The layer adds what the contract asks beyond the driver:
// a port lock that keeps a second copy off the port, input held to the queue size (and the
// dropped bytes counted) where the driver holds none, the write guard and its stall, a bounded
// drain, records that cannot be applied refused, and a device that has gone remembered, its
// reads waiting out their time-out without asking the driver again.
#pragma once

#include <windows.h>
// <windows.h> maps this name to BuildCommDCBA; beside it, it names the layer's own parser.
#undef BuildCommDCB

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input_queue.h"
#include "serial_port.h"
#include "win32_port_lock.h"

namespace serial {

// The write time-out that tells whether a stalled line takes bytes again.
constexpr DWORD kStalledLineProbeMs = 1;
// While reads deliver bytes the driver's queue is looked at (ClearCommError) at most this
// often; a read that ends short looks at once, to see whether the device has gone.
constexpr auto kInputCheckInterval = std::chrono::milliseconds{10};

class Win32Port final : public Port {
 public:
  // Opens the port of the Windows device namespace called deviceName ("COM3", "COM12") as
  // CreateFileA("\\.\COM12") exclusively (share mode 0), synchronous, and refuses a device
  // that is not a serial port (GetCommState fails) before a byte is written. nullptr on
  // failure, with the reason in error. The port's lock (PortLock) is taken first: a port that
  // another holder has locked is Busy.
  static std::unique_ptr<Port> Open(const std::string& deviceName, PortError& error);

  ~Win32Port() override;
  Win32Port(const Win32Port&) = delete;
  Win32Port& operator=(const Win32Port&) = delete;

  bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) override;
  bool SetState(const DCB& dcb) override;
  bool SetTimeouts(const COMMTIMEOUTS& timeouts) override;
  bool Escape(CommFunction function) override;
  ReadResult Read(std::span<std::uint8_t> buffer) override;
  WriteResult Write(std::span<const std::uint8_t> data) override;
  bool Flush() override;
  PortError LastError() const override;
  bool DeviceGone() const override { return gone_; }
  std::uint64_t DroppedInputBytes() const override { return held_.Dropped(); }

 private:
  Win32Port(HANDLE handle, PortLock lock) : handle_(handle), lock_(std::move(lock)) {}

  // Records GetLastError() for the call that just failed, as DeviceGone when the code says
  // so; returns false for chaining.
  bool NoteOsError(const char* call, PortErrorKind kind = PortErrorKind::Other);
  bool NoteError(PortErrorKind kind, std::string text);
  // Reports the device as gone (it is known to be); returns false for chaining.
  bool NoteGone();
  // The driver's view of the line, or nullopt once the device has gone (or the call failed).
  std::optional<COMSTAT> LineStatus();
  // Looks at the driver's input queue: when it and the bytes already held here exceed the
  // queue size, takes all of it off the driver, keeping what fits behind the held bytes and
  // dropping the rest. False when the line status cannot be read (the device may have gone).
  bool HoldInputToQueue();
  // Hands the time-outs to the driver, with the write guard for the current line.
  bool ApplyTimeouts();
  bool CallerSetAWriteTimeout() const;
  // One WriteFile under the time-outs the driver has; false when the call failed.
  bool WriteOnce(std::span<const std::uint8_t> data, DWORD& put);
  // Whether a stalled line takes bytes again: one write under kStalledLineProbeMs.
  bool ProbeStalledLine(std::span<const std::uint8_t> data, DWORD& put);

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  PortLock lock_;
  // Input taken off the driver ahead of the reads; its capacity is the queue size (0 before
  // SetQueueSizes(): the driver's own size then holds).
  InputQueue held_{0};
  std::vector<std::uint8_t> intake_;  // where a whole driver queue lands on its way to held_
  std::chrono::steady_clock::time_point nextInputCheck_{};
  COMMTIMEOUTS timeouts_{};
  DCB line_{};         // the last record applied; its speed sizes the write guard and the drain
  bool gone_ = false;  // the device has gone; it does not come back to this port
  bool outputStalled_ = false;  // a write gave up on the guard; cleared by progress
  PortError lastError_;
};

}  // namespace serial
