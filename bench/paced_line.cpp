/*
 * One thread relays bytes between a pseudo-terminal that the PC opens and the register's device. A
 * byte from the PC is given a due time when it is read, waits in a queue and is written once that
 * time has come; bytes from the register are passed on in the same round. Start opens both ends
 * and sets the character time before the thread exists, and Stop joins the thread before closing,
 * so the relay does not work on descriptors that are closed or reused.
 */
#include "paced_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>

#include "line_wait.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunk = 512;
constexpr std::size_t kPathCapacity = 256;
// The longest single wait, so that Stop() is seen soon even on an idle line.
constexpr auto kLongestWait = std::chrono::milliseconds{20};
// Writes toward the PC that find its queue full give up after this many tries.
constexpr int kWriteTries = 1000;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Raw mode keeps the terminal layer from echoing or translating bytes of the protocol, such as CR.
// Non-blocking reads and writes keep one direction from holding up the other, as both share a
// thread.
bool MakeRawNonBlocking(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    return false;
  }
  cfmakeraw(&tio);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  const int flags = fcntl(fd, F_GETFL);
  return tcsetattr(fd, TCSANOW, &tio) == 0 && flags >= 0 &&
         fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A byte already overdue gives a negative time, which becomes 0 and makes ppoll return at once. A
// wait of 5.5 ms becomes 0 s and 5,500,000 ns, and anything above 20 ms is cut to 20 ms.
timespec Timeout(Clock::duration left) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::clamp<Clock::duration>(left, Clock::duration::zero(), kLongestWait))
                      .count();
  constexpr long kNsPerSecond = 1'000'000'000;
  return timespec{static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

// Goes on after a partial write from where it ended. A queue that stays full holds the caller for
// up to 1000 × 20 ms, about 20 s, after which the remaining bytes are dropped; other errors end
// the write at once.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  for (int tries = 0; done < size && tries < kWriteTries; ++tries) {
    const ssize_t put = write(fd, data + done, size - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      pollfd entry{fd, POLLOUT, 0};
      poll(&entry, 1, static_cast<int>(kLongestWait.count()));
    }
  }
}

struct PacedByte {
  std::uint8_t value;
  Clock::time_point due;  // when its stop bit would have arrived
};

}  // namespace

PacedLine::~PacedLine() { Stop(); }

bool PacedLine::Start(const std::string& registerPath, int baud, const sim::LineFormat& format,
                      std::string& error) {
  std::array<char, kPathCapacity> name{};
  if (openpty(&pcMaster_, &pcSlaveHeld_, nullptr, nullptr, nullptr) != 0) {
    error = ErrnoText("openpty");
    return false;
  }
  if (ptsname_r(pcMaster_, name.data(), name.size()) != 0 || !MakeRawNonBlocking(pcMaster_)) {
    // The text is made before CloseAll, since close() may change errno.
    error = ErrnoText("the PC's pseudo-terminal");
    CloseAll();
    return false;
  }
  pcPath_ = name.data();
  register_ = open(registerPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (register_ < 0 || !MakeRawNonBlocking(register_)) {
    error = ErrnoText(registerPath.c_str());
    CloseAll();
    return false;
  }
  characterTime_ = sim::CharacterTime(baud, format);
  // Cleared here so that the relay can be started again after a Stop.
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

// May be called twice or without a Start, as the destructor does: a thread that is not joinable is
// skipped, and closed descriptors are marked with -1.
void PacedLine::Stop() {
  stop_ = true;
  if (thread_.joinable()) {
    thread_.join();
  }
  CloseAll();
}

void PacedLine::CloseAll() {
  for (int* fd : {&pcMaster_, &pcSlaveHeld_, &register_}) {
    if (*fd >= 0) {
      close(*fd);
      *fd = -1;
    }
  }
}

void PacedLine::Run() {
  sim::UsePreciseTimers();
  std::deque<PacedByte> towardRegister;
  Clock::time_point lastDue{};
  std::array<std::uint8_t, kChunk> buffer{};
  std::array<std::uint8_t, kChunk> due{};
  while (!stop_) {
    const auto now = Clock::now();
    // Sleeps until the oldest queued byte is due. Due times only grow along the queue, so looking
    // at the front is enough.
    const Clock::duration left =
        towardRegister.empty() ? Clock::duration{kLongestWait} : towardRegister.front().due - now;
    std::array<pollfd, 2> fds{{{pcMaster_, POLLIN, 0}, {register_, POLLIN, 0}}};
    const timespec timeout = Timeout(left);
    ppoll(fds.data(), fds.size(), &timeout, nullptr);

    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t got = read(pcMaster_, buffer.data(), buffer.size());
      const auto arrived = Clock::now();
      for (ssize_t i = 0; i < got; ++i) {
        // A byte starts when the one before it has ended or, on an idle line, when it arrives.
        // With a character time of 1 ms, three bytes read together at 0 ms are due at 1, 2 and 3
        // ms, and one read at 10 ms is due at 11 ms.
        lastDue = std::max(lastDue, arrived) + characterTime_;
        towardRegister.push_back({buffer[static_cast<std::size_t>(i)], lastDue});
      }
    }
    if ((fds[1].revents & POLLIN) != 0) {
      const ssize_t got = read(register_, buffer.data(), buffer.size());
      if (got > 0) {
        WriteAll(pcMaster_, buffer.data(), static_cast<std::size_t>(got));
      }
    }
    std::size_t count = 0;
    const auto sendTime = Clock::now();
    // Bytes that fell due during a late wake-up go out together, so the delay does not add up over
    // a frame. What exceeds the buffer stays queued and makes the next wait zero.
    while (count < due.size() && !towardRegister.empty() &&
           towardRegister.front().due <= sendTime) {
      due[count++] = towardRegister.front().value;
      towardRegister.pop_front();
    }
    if (count > 0) {
      WriteAll(register_, due.data(), count);
    }
    // A hang-up on either side would wake every poll at once: rest instead of spinning.
    if (((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      const timespec rest = Timeout(kLongestWait);
      nanosleep(&rest, nullptr);
    }
  }
}

}  // namespace bench
