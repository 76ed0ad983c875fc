#include "pty_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace e2e {

namespace {

constexpr std::size_t kChunk = 4096;
// Each wait of the thread is bounded, so that it sees the stop even if a wake-up went astray.
constexpr int kWaitSliceMs = 100;
// A master that takes nothing for this long loses the bytes: the far end stopped reading.
constexpr int kWriteGuardMs = 1000;

bool SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Writes every byte to fd, waiting at most kWriteGuardMs for room each time it is full.
void WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {  // each pass writes, waits a bounded time, or ends
    const ssize_t put = ::write(fd, bytes + done, count - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    }
    pollfd room{fd, POLLOUT, 0};
    if (::poll(&room, 1, kWriteGuardMs) <= 0) {
      return;
    }
  }
}

}  // namespace

PtyRelay::PtyRelay() {
  for (Side& side : sides_) {
    int master = -1;
    int slave = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
      error_ = std::string("openpty: ") + std::strerror(errno);
      return;
    }
    side.master = master;
    side.heldSlave = slave;
    side.slavePath = ::ttyname(slave) != nullptr ? ::ttyname(slave) : "";
    if (side.slavePath.empty() || !SetNonBlocking(master)) {
      error_ = "cannot name or set up a pseudo-terminal";
      return;
    }
  }
  int stop[2] = {-1, -1};
  if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = std::string("pipe2: ") + std::strerror(errno);
    return;
  }
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  thread_ = std::thread([this] { Run(); });
}

PtyRelay::~PtyRelay() {
  if (thread_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t put = ::write(stopWrite_, &stop, 1);
    thread_.join();
  }
  for (int fd : {stopRead_, stopWrite_, sides_[0].master, sides_[0].heldSlave, sides_[1].master,
                 sides_[1].heldSlave}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
}

bool PtyRelay::Carry(Side& from, Side& to) {
  std::uint8_t buffer[kChunk];
  const ssize_t got = ::read(from.master, buffer, sizeof buffer);
  if (got > 0) {
    WriteAll(to.master, buffer, static_cast<std::size_t>(got));
    from.carried += static_cast<std::size_t>(got);
    return true;
  }
  return got < 0 && (errno == EAGAIN || errno == EINTR);
}

void PtyRelay::Run() {
  pollfd fds[3] = {
      {sides_[0].master, POLLIN, 0}, {sides_[1].master, POLLIN, 0}, {stopRead_, POLLIN, 0}};
  for (;;) {  // each pass waits at most kWaitSliceMs; the stop pipe ends the loop
    if (::poll(fds, 3, kWaitSliceMs) < 0 && errno != EINTR) {
      return;
    }
    if (fds[2].revents != 0) {
      return;
    }
    // The relay holds both slaves, so a master reports no hang-up; a failed one ends the copy.
    if ((fds[0].revents & POLLIN) != 0 && !Carry(sides_[0], sides_[1])) {
      return;
    }
    if ((fds[1].revents & POLLIN) != 0 && !Carry(sides_[1], sides_[0])) {
      return;
    }
  }
}

}  // namespace e2e
