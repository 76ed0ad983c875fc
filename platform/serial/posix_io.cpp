// Reading and writing a POSIX serial port under the time-out record. The descriptor is
// non-blocking; every wait is a poll() against a monotonic deadline, and a vanished device
// (end of file, EIO/ENXIO, POLLHUP/POLLERR/POLLNVAL) ends the call at once.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "comm_timeouts.h"
#include "fd_wait.h"
#include "posix_port.h"

namespace serial {

namespace {

constexpr const char* kDeviceGone = "the device has gone away";

Deadline After(MonotonicClock::time_point start, std::optional<std::chrono::milliseconds> limit) {
  if (!limit) {
    return std::nullopt;
  }
  return start + *limit;
}

}  // namespace

ReadResult PosixPort::Read(std::span<std::uint8_t> buffer) {
  ReadResult result{true, 0};
  if (buffer.empty()) {
    return result;
  }
  const ReadPlan plan = PlanRead(timeouts_, buffer.size());
  const Deadline totalDeadline = After(MonotonicClock::now(), plan.total);
  MonotonicClock::time_point lastByte{};
  bool lineGone = false;

  // Each pass either takes bytes, ends the call, or blocks in poll(): it never spins. The
  // deadline bounds it; with every time-out 0 only the bytes or a hang-up end it, as asked.
  for (;;) {
    const ssize_t got = read(fd_, buffer.data() + result.count, buffer.size() - result.count);
    if (got > 0) {
      result.count += static_cast<std::size_t>(got);
      lastByte = MonotonicClock::now();
      if (result.count == buffer.size() || plan.returnWhenAny) {
        return result;
      }
      continue;  // drain what is there before waiting again
    }
    if (got == 0) {  // with VMIN 1 this is end of file: the other side hung up
      result.ok = NoteError(kDeviceGone);
      return result;
    }
    if (errno == EINTR) {
      continue;
    }
    if (errno != EAGAIN) {
      result.ok = NoteOsError("read");
      return result;
    }
    if (lineGone) {  // poll() reported a hang-up and nothing is left to read
      result.ok = NoteError(kDeviceGone);
      return result;
    }
    if (plan.returnAtOnce) {
      return result;
    }

    Deadline deadline = totalDeadline;
    if (plan.interval && result.count > 0) {
      deadline = EarlierOf(deadline, lastByte + *plan.interval);
    }
    switch (WaitForDescriptor(fd_, POLLIN, deadline)) {
      case WaitOutcome::Ready:
        break;
      case WaitOutcome::TimedOut:
        return result;  // a time-out is not an error
      case WaitOutcome::LineGone:
        lineGone = true;  // read once more: bytes that came before the hang-up are kept
        break;
      case WaitOutcome::Failed:
        result.ok = NoteOsError("poll");
        return result;
    }
  }
}

WriteResult PosixPort::Write(std::span<const std::uint8_t> data) {
  WriteResult result{true, 0};
  if (data.empty()) {
    return result;
  }
  const Deadline totalDeadline =
      After(MonotonicClock::now(), WriteTimeLimit(timeouts_, data.size()));
  auto lastProgress = MonotonicClock::now();

  // Bounded by the stall guard: every pass either moves bytes or waits towards it.
  for (;;) {
    const ssize_t put = write(fd_, data.data() + result.count, data.size() - result.count);
    if (put > 0) {
      result.count += static_cast<std::size_t>(put);
      lastProgress = MonotonicClock::now();
      if (result.count == data.size()) {
        return result;
      }
      continue;
    }
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put < 0 && errno != EAGAIN) {
      result.ok = NoteOsError("write");
      return result;
    }

    const Deadline stallDeadline = lastProgress + kWriteStallGuard;
    switch (WaitForDescriptor(fd_, POLLOUT, EarlierOf(stallDeadline, totalDeadline))) {
      case WaitOutcome::Ready:
        break;
      case WaitOutcome::TimedOut:
        if (totalDeadline && MonotonicClock::now() >= *totalDeadline) {
          return result;  // the configured write time-out: a short count, not an error
        }
        result.ok = NoteError("write: no progress for the stall guard time");
        return result;
      case WaitOutcome::LineGone:
        result.ok = NoteError(kDeviceGone);
        return result;
      case WaitOutcome::Failed:
        result.ok = NoteOsError("poll");
        return result;
    }
  }
}

}  // namespace serial
