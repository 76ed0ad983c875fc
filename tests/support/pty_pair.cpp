/*
 * Opens a pseudo-terminal pair, keeps only its master and moves bytes over it against a deadline.
 * The constructor sets master_ and slavePath_ only once every setup call has succeeded, and
 * otherwise leaves the reason in error_. The read and write loops try the transfer first and wait
 * only when nothing moved; a master_ of -1 keeps them from starting.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>
#include <thread>

#include "termios2_speed.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrorText(const char* call) {
  return std::string(call) + ": " + std::error_code(errno, std::generic_category()).message();
}

int PollTimeout(Clock::time_point deadline) {
  // Rounded up, so that a remaining 0.4 ms gives 1 and not 0, with which poll() would return at
  // once and the caller's loop would spin. A passed deadline is clamped to 0, since a negative
  // value makes poll() wait without limit.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, INT_MAX));
}

}  // namespace

PtyPair::PtyPair() {
  int master = -1;
  int slave = -1;
  char name[PATH_MAX] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    error_ = ErrorText("openpty");
    return;
  }
  close(slave);
  // openpty() hands out a blocking master; the helpers below wait with poll() instead.
  const int flags = fcntl(master, F_GETFL);
  if (flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0 ||
      fcntl(master, F_SETFD, FD_CLOEXEC) != 0) {
    // The text is made before close(), which may overwrite errno.
    error_ = ErrorText("fcntl");
    close(master);
    return;
  }
  master_ = master;
  slavePath_ = name;
}

PtyPair::~PtyPair() { CloseMaster(); }

void PtyPair::CloseMaster() {
  if (master_ >= 0) {
    close(master_);
    master_ = -1;
  }
}

bool PtyPair::WriteToMaster(std::span<const std::uint8_t> bytes) {
  const auto deadline = Clock::now() + kMasterWriteGuard;
  std::size_t done = 0;
  while (master_ >= 0 && done < bytes.size()) {  // bounded by the guard
    const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      // A write may take only part of the bytes; done marks where the next one starts.
      done += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    pollfd entry{master_, POLLOUT, 0};
    poll(&entry, 1, PollTimeout(deadline));
  }
  return master_ >= 0 && done == bytes.size();
}

std::vector<std::uint8_t> PtyPair::ReadFromMaster(std::size_t maxBytes,
                                                  std::chrono::milliseconds timeout) {
  std::vector<std::uint8_t> received(maxBytes);
  std::size_t count = 0;
  const auto deadline = Clock::now() + timeout;
  while (master_ >= 0 && count < maxBytes) {  // bounded by the deadline
    const ssize_t got = read(master_, received.data() + count, maxBytes - count);
    if (got > 0) {
      count += static_cast<std::size_t>(got);
      continue;
    }
    // Checked after the read, so a timeout of zero still collects what has already arrived.
    if (Clock::now() >= deadline) {
      break;
    }
    if (got < 0 && errno == EIO) {
      // Nobody holds the slave: poll() would report a hang-up at once, so pause instead.
      std::this_thread::sleep_for(
          std::min<Clock::duration>(kNoSlavePause, deadline - Clock::now()));
      continue;
    }
    if (got < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    }
    pollfd entry{master_, POLLIN, 0};
    poll(&entry, 1, PollTimeout(deadline));
  }
  // Cuts the buffer to what came, which is fewer than maxBytes after a time-out or a read error.
  received.resize(count);
  return received;
}

std::optional<std::uint32_t> PtyPair::LineSpeed() const {
  std::uint32_t speed = 0;
  if (master_ < 0 || !serial::termios2::ReadOutputSpeed(master_, speed)) {
    return std::nullopt;
  }
  return speed;
}

}  // namespace testsupport
