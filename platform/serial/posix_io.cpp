// Reading and writing a POSIX serial port under the time-out record. The descriptor is
// non-blocking; every wait is a poll() against a monotonic deadline. Input goes through the
// port's own queue, which holds it to the size set by SetQueueSizes(). A vanished device (end
// of file, EIO/ENXIO, POLLHUP/POLLERR/POLLNVAL) is remembered; a read on it waits out its
// time-out as a silent line does, and a write fails at once.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>

#include "comm_timeouts.h"
#include "posix_port.h"
#include "posix_wait.h"

namespace serial {

namespace {

// A read takes what has arrived in up to kIntakeCalls read() calls of kIntakeChunk bytes each,
// so one flood cannot hold it for long.
constexpr int kIntakeCalls = 16;

Deadline After(MonotonicClock::time_point start, std::optional<std::chrono::milliseconds> limit) {
  if (!limit) {
    return std::nullopt;
  }
  return start + *limit;
}

}  // namespace

PosixPort::Intake PosixPort::TakeInput() {
  if (gone_) {
    return Intake::Gone;
  }
  auto& chunk = intakeChunk_;
  bool queuedAny = false;
  for (int call = 0; call < kIntakeCalls; ++call) {
    const ssize_t got = read(Fd(), chunk.data(), chunk.size());
    if (got > 0) {
      queuedAny =
          input_.Push(std::span(chunk).first(static_cast<std::size_t>(got))) > 0 || queuedAny;
      // A short read says the device had no more; asking again would only answer EAGAIN.
      // With the queue full, though, whatever the device still holds arrived too late for it:
      // it is taken off and dropped now, as a driver drops it on arrival.
      if (static_cast<std::size_t>(got) < chunk.size() && input_.Room() > 0) {
        break;
      }
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 && errno == EAGAIN) {
      break;
    }
    if (got == 0) {  // with VMIN 1 this is end of file: the other side hung up
      NoteGone();
    } else {
      NoteOsError("read");
    }
    if (queuedAny) {
      return Intake::Some;  // the bytes that came before the failure are read first
    }
    return gone_ ? Intake::Gone : Intake::Failed;
  }
  return queuedAny ? Intake::Some : Intake::Nothing;
}

void PosixPort::WaitOut(Deadline deadline) {
  if (deadline) {
    std::this_thread::sleep_until(*deadline);
  }
}

ReadResult PosixPort::Read(std::span<std::uint8_t> buffer) {
  ReadResult result{true, 0};
  if (buffer.empty()) {
    return result;
  }
  const ReadPlan plan = PlanRead(timeouts_, buffer.size());
  const Deadline totalDeadline = After(MonotonicClock::now(), plan.total);
  MonotonicClock::time_point lastByte{};
  bool hangUpSeen = false;

  // Each pass takes bytes, ends the call, or blocks (in poll(), or asleep until the deadline
  // once the device has gone): it never spins. The deadline bounds it; with every time-out 0
  // only the bytes or a hang-up end it, as asked.
  for (;;) {
    const std::size_t popped = input_.Pop(buffer.subspan(result.count));
    if (popped > 0) {
      result.count += popped;
      lastByte = MonotonicClock::now();
      if (result.count == buffer.size() || plan.returnWhenAny) {
        return result;
      }
    }
    Deadline deadline = totalDeadline;
    if (plan.interval && result.count > 0) {
      deadline = EarlierOf(deadline, lastByte + *plan.interval);
    }
    switch (TakeInput()) {
      case Intake::Some:
        continue;
      case Intake::Nothing:
        if (hangUpSeen) {  // poll() reported a hang-up and nothing is left to read
          NoteGone();
          WaitOut(deadline);
          result.ok = false;
          return result;
        }
        break;
      case Intake::Gone:
        WaitOut(deadline);
        result.ok = false;
        return result;
      case Intake::Failed:
        result.ok = false;
        return result;
    }
    if (plan.returnAtOnce) {
      return result;
    }
    switch (WaitForDescriptor(Fd(), POLLIN, deadline)) {
      case WaitOutcome::Ready:
        break;
      case WaitOutcome::LineGone:  // the next intake reads what came before the hang-up
        hangUpSeen = true;
        break;
      case WaitOutcome::TimedOut:
        return result;  // a time-out is not an error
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
  if (gone_) {
    result.ok = NoteGone();
    return result;
  }
  const Deadline totalDeadline =
      After(MonotonicClock::now(), WriteTimeLimit(timeouts_, data.size()));
  auto lastProgress = MonotonicClock::now();

  // Bounded by the stall guard: every pass either moves bytes or waits towards it.
  for (;;) {
    const ssize_t put = write(Fd(), data.data() + result.count, data.size() - result.count);
    if (put > 0) {
      outputStalled_ = false;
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
    if (outputStalled_) {  // the line has taken nothing since the guard ran out
      result.ok = NoteError(PortErrorKind::Other, "write: the line takes no bytes");
      return result;
    }

    const Deadline stallDeadline = lastProgress + kWriteStallGuard;
    switch (WaitForDescriptor(Fd(), POLLOUT, EarlierOf(stallDeadline, totalDeadline))) {
      case WaitOutcome::Ready:
        break;
      case WaitOutcome::TimedOut:
        if (totalDeadline && MonotonicClock::now() >= *totalDeadline) {
          return result;  // the configured write time-out: a short count, not an error
        }
        outputStalled_ = true;
        result.ok = NoteError(PortErrorKind::Other, "write: no progress for the stall guard time");
        return result;
      case WaitOutcome::LineGone:
        result.ok = NoteGone();
        return result;
      case WaitOutcome::Failed:
        result.ok = NoteOsError("poll");
        return result;
    }
  }
}

}  // namespace serial
