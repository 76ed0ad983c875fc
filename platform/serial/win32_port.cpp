#include "win32_port.h"

#include <algorithm>
#include <string_view>

#include "line_record.h"
#include "win32_comm_records.h"
#include "win32_error.h"

namespace serial {

namespace {

// Without it only COM1 ... COM9 open; with it every name of the device namespace does.
constexpr std::string_view kDeviceNamespace = "\\\\.\\";
constexpr DWORD kExclusive = 0;
constexpr DWORD kSynchronous = 0;
// ReadFile and WriteFile count in DWORDs; a longer span is served in part, as a short count.
constexpr std::size_t kLongestTransfer = 0xFFFFFFFF;

DWORD TransferSize(std::size_t size) {
  return static_cast<DWORD>(std::min(size, kLongestTransfer));
}

}  // namespace

std::unique_ptr<Port> Win32Port::Open(const std::string& deviceName, std::string& errorText) {
  const std::string path = std::string(kDeviceNamespace) + deviceName;
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kExclusive, nullptr,
                                    OPEN_EXISTING, kSynchronous, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errorText = deviceName + ": " + WindowsErrorText(GetLastError());
    return nullptr;
  }
  // A printer port, a disk or a name that leads nowhere opens too; only a serial port has a
  // line state.
  ::DCB state{};
  state.DCBlength = sizeof state;
  if (!GetCommState(handle, &state)) {
    errorText = deviceName + ": not a serial port (" + WindowsErrorText(GetLastError()) + ")";
    CloseHandle(handle);
    return nullptr;
  }
  return std::unique_ptr<Port>(new Win32Port(handle));
}

Win32Port::~Win32Port() { CloseHandle(handle_); }

bool Win32Port::NoteOsError(const char* call) {
  lastError_ = std::string(call) + ": " + WindowsErrorText(GetLastError());
  return false;
}

bool Win32Port::NoteError(std::string text) {
  lastError_ = std::move(text);
  return false;
}

std::string Win32Port::LastErrorText() const { return lastError_; }

bool Win32Port::SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) {
  if (!SetupComm(handle_, TransferSize(inputQueue), TransferSize(outputQueue))) {
    return NoteOsError("SetupComm");
  }
  return true;
}

bool Win32Port::SetState(const DCB& dcb) {
  // Windows would take speed 0 and hang up the line; the record is refused before it.
  if (!CanApplyLineRecord(dcb)) {
    return NoteError("line settings: no speed or data bits outside 5..8");
  }
  ::DCB native{};
  native.DCBlength = sizeof native;
  if (!GetCommState(handle_, &native)) {
    return NoteOsError("GetCommState");
  }
  CopyToWindowsDcb(dcb, native);
  if (!SetCommState(handle_, &native)) {
    return NoteOsError("SetCommState");
  }
  line_ = dcb;
  return ApplyTimeouts();
}

bool Win32Port::SetTimeouts(const COMMTIMEOUTS& timeouts) {
  timeouts_ = timeouts;
  return ApplyTimeouts();
}

bool Win32Port::ApplyTimeouts() {
  ::COMMTIMEOUTS native = ToWindowsTimeouts(timeouts_, WriteGuardFor(line_));
  if (!SetCommTimeouts(handle_, &native)) {
    return NoteOsError("SetCommTimeouts");
  }
  return true;
}

bool Win32Port::CallerSetAWriteTimeout() const {
  return timeouts_.WriteTotalTimeoutMultiplier != 0 || timeouts_.WriteTotalTimeoutConstant != 0;
}

bool Win32Port::Escape(CommFunction function) {
  if (!EscapeCommFunction(handle_, static_cast<DWORD>(function))) {
    return NoteOsError("EscapeCommFunction");
  }
  return true;
}

ReadResult Win32Port::Read(std::span<std::uint8_t> buffer) {
  ReadResult result{true, 0};
  if (buffer.empty()) {
    return result;
  }
  // One call: the driver applies the time-outs, and a short count is a time-out, not an error.
  DWORD got = 0;
  if (!ReadFile(handle_, buffer.data(), TransferSize(buffer.size()), &got, nullptr)) {
    result.ok = NoteOsError("ReadFile");
  }
  result.count = got;
  return result;
}

WriteResult Win32Port::Write(std::span<const std::uint8_t> data) {
  WriteResult result{true, 0};
  if (data.empty()) {
    return result;
  }
  DWORD put = 0;
  if (!WriteFile(handle_, data.data(), TransferSize(data.size()), &put, nullptr)) {
    result.ok = NoteOsError("WriteFile");
  }
  result.count = put;
  // A short count under the caller's own time-out is that time-out; under the guard, the
  // port has stopped taking bytes.
  if (result.ok && result.count < data.size() && !CallerSetAWriteTimeout()) {
    result.ok = NoteError("WriteFile: no progress for the stall guard time");
  }
  return result;
}

bool Win32Port::Flush() {
  if (!FlushFileBuffers(handle_)) {
    return NoteOsError("FlushFileBuffers");
  }
  return true;
}

}  // namespace serial
