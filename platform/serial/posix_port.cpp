// Configuration of a POSIX serial port: line settings, time-outs, modem lines, draining.
#include "posix_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>

#include "drain_watch.h"
#include "posix_error.h"
#include "termios_settings.h"

namespace serial {

bool PosixPort::NoteOsError(const char* call) {
  const int error = errno;
  if (error == EIO || error == ENXIO || error == ENODEV) {
    return NoteGone();
  }
  lastError_ = ErrnoError(call, error);
  return false;
}

bool PosixPort::NoteError(PortErrorKind kind, std::string text) {
  lastError_ = PortError{kind, std::move(text), {}};
  return false;
}

bool PosixPort::NoteGone() {
  gone_ = true;
  lastError_ = DeviceGoneError();
  return false;
}

PortError PosixPort::LastError() const { return lastError_; }

bool PosixPort::SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) {
  // The kernel sizes its own terminal queues; the input size is held here, by the port's
  // own queue in front of the kernel's. The output size is kept only as asked.
  input_.Resize(std::clamp<std::size_t>(inputQueue, 1, kLargestInputQueue));
  outputQueue_ = outputQueue;
  return true;
}

bool PosixPort::SetTimeouts(const COMMTIMEOUTS& timeouts) {
  timeouts_ = timeouts;
  return true;
}

bool PosixPort::SetState(const DCB& dcb) {
  const auto settings = ComputeLineSettings(dcb);
  if (!settings) {
    return NoteError(PortErrorKind::UnsupportedSetting,
                     "line settings: no speed or data bits outside 5..8");
  }
  if (!ApplyLineSettings(Fd(), *settings)) {
    return NoteOsError("line settings");
  }
  line_ = dcb;

  // Modem lines follow the record, as the Windows driver sets them on SetCommState.
  // Pseudo-terminals have no modem lines and refuse: that is not a failure of the line.
  // The handshake modes are left alone: this layer offers no hardware flow control.
  if (dcb.fDtrControl == DtrControl::Enable || dcb.fDtrControl == DtrControl::Disable) {
    ChangeModemLine(TIOCM_DTR, dcb.fDtrControl == DtrControl::Enable);
  }
  if (dcb.fRtsControl == RtsControl::Enable || dcb.fRtsControl == RtsControl::Disable) {
    ChangeModemLine(TIOCM_RTS, dcb.fRtsControl == RtsControl::Enable);
  }
  return true;
}

bool PosixPort::ChangeModemLine(int line, bool raise) {
  if (ioctl(Fd(), raise ? TIOCMBIS : TIOCMBIC, &line) != 0) {
    return NoteOsError(raise ? "TIOCMBIS" : "TIOCMBIC");
  }
  return true;
}

bool PosixPort::Escape(CommFunction function) {
  switch (function) {
    case CommFunction::SetRts:
      return ChangeModemLine(TIOCM_RTS, true);
    case CommFunction::ClrRts:
      return ChangeModemLine(TIOCM_RTS, false);
    case CommFunction::SetDtr:
      return ChangeModemLine(TIOCM_DTR, true);
    case CommFunction::ClrDtr:
      return ChangeModemLine(TIOCM_DTR, false);
  }
  return NoteError(PortErrorKind::UnsupportedSetting, "unknown modem-line function");
}

bool PosixPort::Flush() {
  if (gone_) {
    return NoteGone();
  }
  int queued = 0;
  if (ioctl(Fd(), TIOCOUTQ, &queued) != 0) {
    return NoteOsError("TIOCOUTQ");
  }
  if (queued > 0 && outputStalled_) {
    return NoteError(PortErrorKind::Other, "output did not drain: the line takes no bytes");
  }
  const auto queuedNow = [this]() -> std::optional<std::size_t> {
    int left = 0;
    if (ioctl(Fd(), TIOCOUTQ, &left) != 0) {
      NoteOsError("TIOCOUTQ");
      return std::nullopt;
    }
    return static_cast<std::size_t>(left);
  };
  switch (WatchOutputDrain(line_, static_cast<std::size_t>(queued), queuedNow)) {
    case DrainOutcome::Empty:
      break;
    case DrainOutcome::Stalled:
      return NoteError(PortErrorKind::Other, "output did not drain");
    case DrainOutcome::Failed:
      return false;
  }
  if (tcdrain(Fd()) != 0) {
    return NoteOsError("tcdrain");
  }
  return true;
}

}  // namespace serial
