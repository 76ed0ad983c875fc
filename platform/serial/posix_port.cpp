// Configuration of a POSIX serial port: line settings, time-outs, modem lines, draining.
#include "posix_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "fd_wait.h"
#include "line_settings.h"
#include "os_error.h"
#include "termios2_speed.h"

namespace serial {

namespace {

// Assumed before SetState() has told us the line: the slowest speed the tool offers, so a
// drain is never given up early.
constexpr std::uint32_t kSlowestSpeed = 110;
constexpr unsigned kWidestCharacter = 12;  // start, 8 data, parity, 2 stop
constexpr auto kDrainCheckShortest = std::chrono::milliseconds{1};
constexpr auto kDrainCheckLongest = std::chrono::milliseconds{20};

}  // namespace

bool PosixPort::NoteOsError(const char* call) {
  lastError_ = std::string(call) + ": " + OsErrorText(errno);
  return false;
}

bool PosixPort::NoteError(std::string text) {
  lastError_ = std::move(text);
  return false;
}

std::string PosixPort::LastErrorText() const { return lastError_; }

bool PosixPort::SetQueueSizes(std::size_t inputQueue, std::size_t outputQueue) {
  // Linux sizes its terminal queues itself; the sizes are kept only to be honest about
  // what was asked.
  inputQueue_ = inputQueue;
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
    return NoteError("line settings: no speed or data bits outside 5..8");
  }
  if (tcsetattr(fd_, TCSANOW, &settings->attributes) != 0) {
    return NoteOsError("tcsetattr");
  }
  if (settings->customSpeed != 0 && !termios2::SetCustomSpeed(fd_, settings->customSpeed)) {
    return NoteOsError("TCSETS2");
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
  if (ioctl(fd_, raise ? TIOCMBIS : TIOCMBIC, &line) != 0) {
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
  return NoteError("unknown modem-line function");
}

std::chrono::milliseconds PosixPort::TransmitTime(std::size_t byteCount) const {
  const std::uint64_t speed = lineSpeed_ != 0 ? lineSpeed_ : kSlowestSpeed;
  const std::uint64_t bits = static_cast<std::uint64_t>(byteCount) *
                             (bitsPerCharacter_ != 0 ? bitsPerCharacter_ : kWidestCharacter);
  constexpr std::uint64_t kMillisecondsPerSecond = 1000;
  return std::chrono::milliseconds{(bits * kMillisecondsPerSecond + speed - 1) / speed};
}

bool PosixPort::Flush() {
  // tcdrain() alone can block for good when a USB adapter goes away with bytes queued, so
  // the output queue is watched with a bound first: its transmit time at the line speed,
  // twice over, plus a margin. tcdrain() then waits only for the last character.
  int queued = 0;
  if (ioctl(fd_, TIOCOUTQ, &queued) != 0) {
    return NoteOsError("TIOCOUTQ");
  }
  const auto deadline =
      MonotonicClock::now() + 2 * TransmitTime(static_cast<std::size_t>(queued)) + kDrainMargin;
  while (queued > 0) {  // bounded by the deadline
    if (MonotonicClock::now() >= deadline) {
      return NoteError("output did not drain");
    }
    const auto pause = std::clamp(TransmitTime(static_cast<std::size_t>(queued)),
                                  kDrainCheckShortest, kDrainCheckLongest);
    std::this_thread::sleep_for(pause);
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0) {
      return NoteOsError("TIOCOUTQ");
    }
  }
  if (tcdrain(fd_) != 0) {
    return NoteOsError("tcdrain");
  }
  return true;
}

}  // namespace serial
