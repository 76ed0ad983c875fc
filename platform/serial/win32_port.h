// A serial port through the Windows comm functions: the backend behind SystemPortOpener on
// Windows. The time-out record goes to the driver as it is (SetCommTimeouts), so reads and
// writes follow the Windows rules themselves; the layer adds the write guard and refuses
// records that cannot be applied.
#pragma once

#include <windows.h>
// <windows.h> maps this name to BuildCommDCBA; beside it, it names the layer's own parser.
#undef BuildCommDCB

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "serial_port.h"

namespace serial {

class Win32Port final : public Port {
 public:
  // Opens the port of the Windows device namespace called deviceName ("COM3", "COM12") as
  // CreateFileA("\\.\COM12") exclusively (share mode 0), synchronous, and refuses a device
  // that is not a serial port (GetCommState fails) before a byte is written. nullptr on
  // failure, with the reason in errorText.
  static std::unique_ptr<Port> Open(const std::string& deviceName, std::string& errorText);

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
  std::string LastErrorText() const override;

 private:
  explicit Win32Port(HANDLE handle) : handle_(handle) {}

  // Records GetLastError()'s text for the call that just failed; returns false for chaining.
  bool NoteOsError(const char* call);
  bool NoteError(std::string text);
  // Hands the time-outs to the driver, with the write guard for the current line.
  bool ApplyTimeouts();
  bool CallerSetAWriteTimeout() const;

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  COMMTIMEOUTS timeouts_{};
  DCB line_{};  // the last record applied; its speed sizes the write guard
  std::string lastError_;
};

}  // namespace serial
