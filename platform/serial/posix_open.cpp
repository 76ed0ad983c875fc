// Opening and closing a POSIX serial port: the checks that keep the tool from writing into
// anything but a terminal, and the locks that keep a second program off the port.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "line_settings.h"
#include "os_error.h"
#include "posix_port.h"

namespace serial {

namespace {

constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
constexpr const char* kNotATerminal = "not a serial device (not a terminal)";

// Closes the descriptor unless it is handed on.
class DescriptorGuard {
 public:
  explicit DescriptorGuard(int fd) : fd_(fd) {}
  ~DescriptorGuard() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  DescriptorGuard(const DescriptorGuard&) = delete;
  DescriptorGuard& operator=(const DescriptorGuard&) = delete;
  int Release() { return std::exchange(fd_, -1); }
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::nullptr_t Refuse(const std::string& path, const std::string& reason, std::string& errorText) {
  errorText = path + ": " + reason;
  return nullptr;
}

}  // namespace

std::unique_ptr<Port> PosixPort::Open(const std::string& path, std::string& errorText) {
  // Only character devices are opened at all: opening a FIFO or a file has effects of its
  // own, and the terminal check below needs an open descriptor.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return Refuse(path, OsErrorText(errno), errorText);
  }
  if (!S_ISCHR(info.st_mode)) {
    return Refuse(path, kNotATerminal, errorText);
  }

  DescriptorGuard fd(open(path.c_str(), kOpenFlags));
  if (fd.Get() < 0) {
    return Refuse(path, OsErrorText(errno), errorText);
  }
  if (isatty(fd.Get()) == 0) {
    return Refuse(path, kNotATerminal, errorText);
  }
  // flock first: it holds for root too, and a failed open must not touch the exclusive
  // flag that the holder of the port has set.
  if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    return Refuse(path, OsErrorText(error), errorText);
  }
  if (ioctl(fd.Get(), TIOCEXCL) != 0) {
    return Refuse(path, OsErrorText(errno), errorText);
  }
  // Reads must tell "nothing yet" from "hung up" even before SetState() has run.
  termios settings{};
  if (tcgetattr(fd.Get(), &settings) == 0) {
    settings.c_cc[VMIN] = kReadMinimum;
    settings.c_cc[VTIME] = kReadTime;
    tcsetattr(fd.Get(), TCSANOW, &settings);
  }
  return std::unique_ptr<Port>(new PosixPort(fd.Release()));
}

PosixPort::~PosixPort() {
  // The exclusive flag belongs to the terminal, not to this descriptor: a pseudo-terminal
  // outlives our close and would otherwise stay closed to everyone but root.
  ioctl(fd_, TIOCNXCL);
  flock(fd_, LOCK_UN);
  close(fd_);
}

}  // namespace serial
