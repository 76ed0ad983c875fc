/*
 * Moves bytes between a test and a non-blocking terminal descriptor. Every wait goes through poll
 * with a deadline on the steady clock, so a silent line makes a call return short or false instead
 * of hanging the test. Reads gather chunks into one result until their count, quiet time or limit
 * is met.
 */
#include "posix_pc_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace simtest {

namespace {

constexpr auto kWriteLimit = std::chrono::seconds{1};
constexpr std::size_t kReadChunk = 512;

// Rounds up, so 0.3 ms left becomes 1 ms and not a poll that spins at zero. A deadline already
// past gives 0, one check without waiting; a negative value would make poll wait for ever.
int MillisecondsUntil(TestClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TestClock::now());
  return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

bool WaitFor(int fd, short events, TestClock::time_point deadline) {
  pollfd p{fd, events, 0};
  return ::poll(&p, 1, MillisecondsUntil(deadline)) > 0 && (p.revents & events) != 0;
}

// Reads what is waiting into out; false when nothing came (time-out, hang-up or error).
bool ReadAvailable(int fd, TestClock::time_point deadline, std::size_t limit, TimedBytes& out) {
  if (!WaitFor(fd, POLLIN, deadline)) {
    return false;
  }
  std::array<std::uint8_t, kReadChunk> buffer{};
  // The limit keeps bytes beyond the caller's count in the terminal for the next read.
  const ssize_t got = ::read(fd, buffer.data(), std::min(limit, buffer.size()));
  if (got <= 0) {
    return false;
  }
  const auto now = TestClock::now();
  out.bytes.insert(out.bytes.end(), buffer.begin(), buffer.begin() + got);
  out.arrivals.insert(out.arrivals.end(), static_cast<std::size_t>(got), now);
  return true;
}

class PtyPcPort final : public PcPort {
 public:
  explicit PtyPcPort(int fd) : fd_(fd) {}
  ~PtyPcPort() override { ::close(fd_); }
  PtyPcPort(const PtyPcPort&) = delete;
  PtyPcPort& operator=(const PtyPcPort&) = delete;

  bool Write(std::span<const std::uint8_t> bytes, bool oneByteCalls) override {
    const auto deadline = TestClock::now() + kWriteLimit;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const std::size_t chunk = oneByteCalls ? 1 : bytes.size() - done;
      const ssize_t put = ::write(fd_, bytes.data() + done, chunk);
      if (put > 0) {
        done += static_cast<std::size_t>(put);
        continue;
      }
      // A full buffer or an interrupted call is worth another try; any other error ends the write.
      // The deadline covers the whole call, not each byte.
      if (put < 0 && errno != EAGAIN && errno != EINTR) {
        return false;
      }
      if (!WaitFor(fd_, POLLOUT, deadline)) {
        return false;
      }
    }
    return true;
  }

  TimedBytes ReadUpTo(std::size_t count, std::chrono::milliseconds timeout) override {
    const auto deadline = TestClock::now() + timeout;
    TimedBytes out;
    while (out.bytes.size() < count &&
           ReadAvailable(fd_, deadline, count - out.bytes.size(), out)) {
    }
    return out;
  }

  bool WaitReadable(std::chrono::milliseconds timeout) override {
    return WaitFor(fd_, POLLIN, TestClock::now() + timeout);
  }

  TimedBytes ReadUntilQuiet(std::chrono::milliseconds quiet,
                            std::chrono::milliseconds limit) override {
    const auto end = TestClock::now() + limit;
    TimedBytes out;
    // Each chunk restarts the quiet time, but end caps it: with a limit of 5 s, a byte at 4.9 s
    // leaves at most 100 ms more.
    while (ReadAvailable(fd_, std::min(end, TestClock::now() + quiet), kReadChunk, out)) {
    }
    return out;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<PcPort> OpenPcPort(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  termios tio{};
  // Without raw mode the terminal would echo, translate CR and hold input back until a line ends.
  if (::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return AdoptPcPort(fd);
}

std::unique_ptr<PcPort> AdoptPcPort(int fd) { return std::make_unique<PtyPcPort>(fd); }

}  // namespace simtest
