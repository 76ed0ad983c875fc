// The COM port layer: what the link and scale tests rely on of a serial port.
//
// Contract in brief:
//  - A port is opened by its COM name ("COM1" ... "COM9") through a PortOpener; a failed open
//    yields nullptr and leaves the kind of failure and the OS error text in the opener.
//  - A time-out is not an error: Read() returns what arrived within the total time-out,
//    possibly nothing, and says so with ok = true and a short count.
//  - Results of configuration calls are booleans that callers may ignore.
//  - No call blocks forever or spins on a vanished device: a read on a device that has gone
//    waits out its time-out as a silent line does, and the port remembers that it has gone.
//  - Input is held to the input queue size (SetQueueSizes()); bytes beyond it are dropped, as
//    a driver drops them on an overrun, and counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace serial {

enum class ParityMode : std::uint8_t { None, Odd, Even, Mark, Space };
enum class StopBitsMode : std::uint8_t { One, OnePointFive, Two };
enum class DtrControl : std::uint8_t { Disable, Enable, Handshake };
enum class RtsControl : std::uint8_t { Disable, Enable, Handshake, Toggle };

// Device-control record: the line settings applied by Port::SetState().
struct DCB {
  std::uint32_t BaudRate = 0;  // bit/s; 0 means "not set"
  std::uint8_t ByteSize = 0;   // data bits 5..8; 0 means "not set"
  ParityMode Parity = ParityMode::None;
  StopBitsMode StopBits = StopBitsMode::One;
  DtrControl fDtrControl = DtrControl::Disable;
  RtsControl fRtsControl = RtsControl::Disable;
  bool fOutX = false;         // XON/XOFF on output
  bool fInX = false;          // XON/XOFF on input
  bool fOutxCtsFlow = false;  // CTS hardware flow control
  bool fOutxDsrFlow = false;  // DSR hardware flow control
  bool operator==(const DCB&) const = default;
};

// Parses a mode string such as "COM2:38400,N,8,2" or "38400,E,8,1.5" into dcb.
// Fields: speed (a positive decimal; an empty field fails, as on Windows), parity (N/E/O/M/S,
// either case), data bits (5..8), stop bits (1, 1.5, 2); all four, blanks allowed around each.
// An optional leading "NAME:" is skipped. The flow-control members are cleared, DTR and RTS
// set to Enable. On any parse failure dcb is left exactly as it was and false is returned.
bool BuildCommDCB(std::string_view mode, DCB& dcb);

// Time-out record, all in milliseconds, with the Windows meaning.
// A read of n bytes returns when n bytes have arrived or when
// ReadTotalTimeoutMultiplier * n + ReadTotalTimeoutConstant ms have passed since the call
// began; with both 0 it waits until all n bytes have arrived. ReadIntervalTimeout, when not
// 0, also ends a read once that long has passed after a byte without another one; its
// value 0xFFFFFFFF keeps its special Windows meanings (see comm_timeouts.h).
// A write returns when every byte is taken or after WriteTotalTimeoutMultiplier * n +
// WriteTotalTimeoutConstant ms with a short count; both 0 mean "no time-out", bounded only
// by the guard against a device that takes nothing (port_limits.h, kWriteStallGuard).
struct COMMTIMEOUTS {
  std::uint32_t ReadIntervalTimeout = 0;
  std::uint32_t ReadTotalTimeoutMultiplier = 0;
  std::uint32_t ReadTotalTimeoutConstant = 0;
  std::uint32_t WriteTotalTimeoutMultiplier = 0;
  std::uint32_t WriteTotalTimeoutConstant = 0;
  bool operator==(const COMMTIMEOUTS&) const = default;
};

// Why a port cannot be opened or used, in classes a caller can act on.
enum class PortErrorKind : std::uint8_t {
  None,
  NoSuchDevice,        // nothing at the path or name: the adapter is not plugged in, or the
                       // name maps to the wrong device
  BadDeviceName,       // the name or path given for the device cannot stand for one (on POSIX
                       // a path that is not absolute, on Windows anything but a port name)
  PermissionDenied,    // the user may not open the device
  Busy,                // another program holds the port
  NotSerialLine,       // the path names something that is no serial line (a file, a console,
                       // the user's own terminal, a pseudo-terminal master)
  UnsupportedSetting,  // the device refused a line setting
  DeviceGone,          // the device went away while the port was open
  Other,
};

// What a reason names beyond its kind, where the layer knows it.
struct PortErrorDetail {
  std::string device;   // the device that the COM name stood for, as written
  bool mapped = false;  // the device came from the settings ([Ports]), not the default
  // PermissionDenied: the group that owns the device and the device's permission bits
  // (0: not known).
  std::string group;
  unsigned mode = 0;
  std::string holder;  // Busy: the program that holds the port, as "minicom (PID 812)"
  bool operator==(const PortErrorDetail&) const = default;
};

struct PortError {
  PortErrorKind kind = PortErrorKind::None;
  std::string osText;  // the OS's words, with the path or call they concern
  PortErrorDetail detail;
  bool operator==(const PortError&) const = default;
};

// An error known only by its words: Other, or None for no words.
inline PortError ErrorFromText(std::string text) {
  const PortErrorKind kind = text.empty() ? PortErrorKind::None : PortErrorKind::Other;
  return PortError{kind, std::move(text), {}};
}

// What a port reports once its device has gone, when the OS gave no words of its own.
inline PortError DeviceGoneError() {
  return PortError{PortErrorKind::DeviceGone, "the device has gone away", {}};
}

// Modem-line functions for Port::Escape(); the values are those of the Windows API.
enum class CommFunction : std::uint8_t { SetRts = 3, ClrRts = 4, SetDtr = 5, ClrDtr = 6 };

struct ReadResult {
  bool ok = false;        // false: the OS reported a failure (device gone, I/O error)
  std::size_t count = 0;  // bytes placed at the start of the buffer
};

struct WriteResult {
  bool ok = false;
  std::size_t count = 0;  // bytes taken by the driver
};

// An open serial port. Destroying it closes the device.
class Port {
 public:
  virtual ~Port() = default;

  // Driver queue sizes. The input size is the most input the port holds for reading; the
  // output size is advisory on POSIX.
  virtual bool SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) = 0;
  virtual bool SetState(const DCB& dcb) = 0;
  virtual bool SetTimeouts(const COMMTIMEOUTS& timeouts) = 0;
  virtual bool Escape(CommFunction function) = 0;

  // Reads up to buffer.size() bytes under the time-outs set by SetTimeouts().
  virtual ReadResult Read(std::span<std::uint8_t> buffer) = 0;
  // Writes data; returns once the driver has taken it (or failed).
  virtual WriteResult Write(std::span<const std::uint8_t> data) = 0;
  // Returns once every written byte has left the port. False, sooner, when the device is
  // gone or the output has stopped moving (port_limits.h, kDrainStallGuard).
  virtual bool Flush() = 0;

  // The last failed call's kind and the OS's words (osText); kind None and no words while
  // no call has failed.
  virtual PortError LastError() const = 0;
  // True once a read or write has found the device gone; it stays gone for this port.
  virtual bool DeviceGone() const { return false; }
  // Input bytes dropped because the input queue was full, since the port was opened.
  virtual std::uint64_t DroppedInputBytes() const { return 0; }
};

// Opens ports by their COM names.
class PortOpener {
 public:
  virtual ~PortOpener() = default;
  // Opens the port exclusively, for reading and writing. nullptr when it cannot be opened.
  virtual std::unique_ptr<Port> Open(std::string_view name) = 0;
  // The last failed Open()'s kind and the OS's words (osText).
  virtual PortError LastError() const = 0;
};

}  // namespace serial
