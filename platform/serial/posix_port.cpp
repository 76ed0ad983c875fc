// Configuration of a POSIX serial port: line settings, time-outs, modem lines, draining.
#include "posix_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "posix_error.h"
#include "posix_wait.h"
#include "termios_settings.h"

namespace serial {

namespace {

// Assumed before SetState() has told us the line: the slowest speed the tool offers, so a
// drain is never given up early.
constexpr std::uint32_t kSlowestSpeed = 110;
constexpr unsigned kWidestCharacter = 12;  // start, 8 data, parity, 2 stop
constexpr auto kDrainCheckShortest = std::chrono::milliseconds{1};
constexpr auto kDrainCheckLongest = std::chrono::milliseconds{20};
constexpr const char* kDeviceGone = "the device has gone away";

}  // namespace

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
  return NoteError(PortErrorKind::DeviceGone, kDeviceGone);
}

std::string PosixPort::LastErrorText() const { return lastError_.osText; }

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
  lineSpeed_ = dcb.BaudRate;
  bitsPerCharacter_ = settings->bitsPerCharacter;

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

std::chrono::milliseconds PosixPort::TransmitTime(std::size_t byteCount) const {
  const std::uint64_t speed = lineSpeed_ != 0 ? lineSpeed_ : kSlowestSpeed;
  const std::uint64_t bits = static_cast<std::uint64_t>(byteCount) *
                             (bitsPerCharacter_ != 0 ? bitsPerCharacter_ : kWidestCharacter);
  constexpr std::uint64_t kMillisecondsPerSecond = 1000;
  return std::chrono::milliseconds{(bits * kMillisecondsPerSecond + speed - 1) / speed};
}

bool PosixPort::Flush() {
  // tcdrain() alone can block for good when a USB adapter goes away with bytes queued, or
  // when the far end of a pseudo-terminal stops reading, so the output queue is watched
  // first: the wait ends once it is empty, once it has not shrunk for kDrainStallGuard, or
  // at the latest after twice its transmit time at the line speed plus a margin. tcdrain()
  // then waits only for the last character.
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
  const auto start = MonotonicClock::now();
  const auto deadline = start + 2 * TransmitTime(static_cast<std::size_t>(queued)) + kDrainMargin;
  auto lastProgress = start;
  int lastQueued = queued;
  while (queued > 0) {  // bounded by the deadline and the stall guard
    const auto now = MonotonicClock::now();
    if (now >= deadline || now - lastProgress >= kDrainStallGuard) {
      return NoteError(PortErrorKind::Other, "output did not drain");
    }
    const auto pause = std::clamp(TransmitTime(static_cast<std::size_t>(queued)),
                                  kDrainCheckShortest, kDrainCheckLongest);
    std::this_thread::sleep_for(pause);
    if (ioctl(Fd(), TIOCOUTQ, &queued) != 0) {
      return NoteOsError("TIOCOUTQ");
    }
    if (queued < lastQueued) {
      lastQueued = queued;
      lastProgress = MonotonicClock::now();
    }
  }
  if (tcdrain(Fd()) != 0) {
    return NoteOsError("tcdrain");
  }
  return true;
}

}  // namespace serial
