#include "win32_port.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "comm_timeouts.h"
#include "drain_watch.h"
#include "line_record.h"
#include "port_limits.h"
#include "win32_comm_records.h"
#include "win32_error.h"

namespace serial {

namespace {

using Clock = std::chrono::steady_clock;

// Without it only COM1 ... COM9 open; with it every name of the device namespace does.
constexpr std::string_view kDeviceNamespace = "\\\\.\\";
constexpr DWORD kExclusive = 0;
constexpr DWORD kSynchronous = 0;
// ReadFile and WriteFile count in DWORDs; a longer span is served in part, as a short count.
constexpr std::size_t kLongestTransfer = 0xFFFFFFFF;
// The most input held here, whatever size the caller asks for.
constexpr std::size_t kLargestHeldInput = 1 << 16;

DWORD TransferSize(std::size_t size) {
  return static_cast<DWORD>(std::min(size, kLongestTransfer));
}

// Sleeps until the read's total time-out would have ended it, as a silent line would; a
// read without a total time-out returns at once (there is nothing left to wait for).
void WaitOut(const ReadPlan& plan, Clock::time_point start) {
  if (plan.total && !plan.returnAtOnce) {
    std::this_thread::sleep_until(start + *plan.total);
  }
}

}  // namespace

std::unique_ptr<Port> Win32Port::Open(const std::string& deviceName, PortError& error) {
  PortLock lock;
  if (PortLock::Take(deviceName, lock) == PortLock::Outcome::Held) {
    error = PortError{PortErrorKind::Busy, deviceName + ": held by another program", {}};
    return nullptr;
  }
  const std::string path = std::string(kDeviceNamespace) + deviceName;
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kExclusive, nullptr,
                                    OPEN_EXISTING, kSynchronous, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    error = WindowsError(deviceName, KindOfOpenError(code), code);
    return nullptr;
  }
  // A printer port, a disk or a name that leads nowhere opens too; only a serial port has a
  // line state.
  ::DCB state{};
  state.DCBlength = sizeof state;
  if (!GetCommState(handle, &state)) {
    const DWORD code = GetLastError();
    error = PortError{PortErrorKind::NotSerialLine,
                      deviceName + ": not a serial port (" + WindowsErrorText(code) + ")",
                      {}};
    CloseHandle(handle);
    return nullptr;
  }
  return std::unique_ptr<Port>(new Win32Port(handle, std::move(lock)));
}

Win32Port::~Win32Port() { CloseHandle(handle_); }

bool Win32Port::NoteOsError(const char* call, PortErrorKind kind) {
  const DWORD code = GetLastError();
  if (MeansDeviceGone(code)) {
    gone_ = true;
    kind = PortErrorKind::DeviceGone;
  }
  lastError_ = WindowsError(call, kind, code);
  return false;
}

bool Win32Port::NoteGone() {
  lastError_ = DeviceGoneError();
  return false;
}

bool Win32Port::NoteError(PortErrorKind kind, std::string text) {
  lastError_ = PortError{kind, std::move(text), {}};
  return false;
}

PortError Win32Port::LastError() const { return lastError_; }

std::optional<COMSTAT> Win32Port::LineStatus() {
  DWORD errors = 0;
  COMSTAT status{};
  if (!ClearCommError(handle_, &errors, &status)) {
    NoteOsError("ClearCommError");
    return std::nullopt;
  }
  return status;
}

bool Win32Port::SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) {
  // Held here too: a driver may take the sizes as advice only (Wine's keep no bound at all).
  held_.Resize(std::min(inputQueue, kLargestHeldInput));
  if (!SetupComm(handle_, TransferSize(inputQueue), TransferSize(outputQueue))) {
    return NoteOsError("SetupComm");
  }
  return true;
}

bool Win32Port::HoldInputToQueue() {
  const std::optional<COMSTAT> status = LineStatus();
  if (!status) {
    return false;
  }
  const std::size_t waiting = status->cbInQue;
  if (held_.Capacity() == 0 || held_.Size() + waiting <= held_.Capacity()) {
    return true;
  }
  intake_.resize(waiting);
  DWORD got = 0;
  // The bytes are there already, so the read under the caller's time-outs returns at once.
  if (!ReadFile(handle_, intake_.data(), TransferSize(waiting), &got, nullptr)) {
    return NoteOsError("ReadFile");
  }
  held_.Push(std::span(intake_).first(got));
  return true;
}

bool Win32Port::SetState(const DCB& dcb) {
  // Windows would take speed 0 and hang up the line; the record is refused before it.
  if (!CanApplyLineRecord(dcb)) {
    return NoteError(PortErrorKind::UnsupportedSetting,
                     "line settings: no speed or data bits outside 5..8");
  }
  ::DCB native{};
  native.DCBlength = sizeof native;
  if (!GetCommState(handle_, &native)) {
    return NoteOsError("GetCommState");
  }
  CopyToWindowsDcb(dcb, native);
  if (!SetCommState(handle_, &native)) {
    return NoteOsError("SetCommState", PortErrorKind::UnsupportedSetting);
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
  const auto start = Clock::now();
  const ReadPlan plan = PlanRead(timeouts_, buffer.size());
  if (gone_) {
    NoteGone();
    WaitOut(plan, start);
    result.ok = false;
    return result;
  }
  // The driver's queue is looked at first now and then, not at every read: while bytes come
  // the reads alone are the cost. Looking also tells a device that has gone before the read,
  // which a driver may answer at once with nothing, or (Wine) spin on until the time-out.
  if (start >= nextInputCheck_) {
    nextInputCheck_ = start + kInputCheckInterval;
    if (!HoldInputToQueue()) {
      if (gone_) {
        WaitOut(plan, start);
      }
      result.ok = false;
      return result;
    }
  }
  result.count = held_.Pop(buffer);
  if (result.count == buffer.size() || (result.count > 0 && plan.returnWhenAny)) {
    return result;
  }
  // One call: the driver applies the time-outs, and a short count is a time-out, not an error.
  const std::span<std::uint8_t> rest = buffer.subspan(result.count);
  DWORD got = 0;
  if (!ReadFile(handle_, rest.data(), TransferSize(rest.size()), &got, nullptr)) {
    result.ok = NoteOsError("ReadFile");
  }
  result.count += got;
  // A short read may have been ended by the device going away: the bytes are kept, the
  // failure reported.
  if (result.ok && result.count < buffer.size()) {
    nextInputCheck_ = Clock::now() + kInputCheckInterval;
    if (!LineStatus()) {
      result.ok = false;
    }
  }
  if (!result.ok && gone_) {
    WaitOut(plan, start);
  }
  return result;
}

bool Win32Port::WriteOnce(std::span<const std::uint8_t> data, DWORD& put) {
  put = 0;
  if (!WriteFile(handle_, data.data(), TransferSize(data.size()), &put, nullptr)) {
    return NoteOsError("WriteFile");
  }
  return true;
}

bool Win32Port::ProbeStalledLine(std::span<const std::uint8_t> data, DWORD& put) {
  ::COMMTIMEOUTS probe = ToWindowsTimeouts(timeouts_, WriteGuardFor(line_));
  probe.WriteTotalTimeoutMultiplier = 0;
  probe.WriteTotalTimeoutConstant = kStalledLineProbeMs;
  if (!SetCommTimeouts(handle_, &probe)) {
    return NoteOsError("SetCommTimeouts");
  }
  const bool written = WriteOnce(data, put);
  return ApplyTimeouts() && written;
}

WriteResult Win32Port::Write(std::span<const std::uint8_t> data) {
  WriteResult result{true, 0};
  if (data.empty()) {
    return result;
  }
  if (gone_) {
    result.ok = NoteGone();
    return result;
  }
  DWORD put = 0;
  if (outputStalled_) {
    // The line has taken nothing since the guard ran out: ask it once more, briefly.
    if (!ProbeStalledLine(data, put)) {
      result.ok = false;
      return result;
    }
    if (put == 0) {
      result.ok = NoteError(PortErrorKind::Other, "WriteFile: the line takes no bytes");
      return result;
    }
    outputStalled_ = false;
    result.count = put;
  }
  if (result.count < data.size()) {
    if (!WriteOnce(data.subspan(result.count), put)) {
      result.ok = false;
      return result;
    }
    result.count += put;
  }
  // A short count under the caller's own time-out is that time-out; under the guard, the
  // line has stopped taking bytes.
  if (result.count < data.size() && !CallerSetAWriteTimeout()) {
    outputStalled_ = true;
    result.ok = NoteError(PortErrorKind::Other, "WriteFile: no progress for the stall guard time");
  }
  return result;
}

bool Win32Port::Flush() {
  if (gone_) {
    return NoteGone();
  }
  if (outputStalled_) {
    return NoteError(PortErrorKind::Other, "FlushFileBuffers: the line takes no bytes");
  }
  std::optional<COMSTAT> status = LineStatus();
  if (!status) {
    return false;
  }
  const auto queuedNow = [this]() -> std::optional<std::size_t> {
    const std::optional<COMSTAT> now = LineStatus();
    if (!now) {
      return std::nullopt;
    }
    return now->cbOutQue;
  };
  switch (WatchOutputDrain(line_, status->cbOutQue, queuedNow)) {
    case DrainOutcome::Empty:
      break;
    case DrainOutcome::Stalled:
      return NoteError(PortErrorKind::Other, "FlushFileBuffers: output did not drain");
    case DrainOutcome::Failed:
      return false;
  }
  if (!FlushFileBuffers(handle_)) {
    return NoteOsError("FlushFileBuffers");
  }
  return true;
}

}  // namespace serial
