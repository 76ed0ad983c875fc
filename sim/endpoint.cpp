#include "endpoint.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace sim {

namespace {

constexpr std::size_t kPathCapacity = 256;

struct SpeedConstant {
  int baud;
  speed_t constant;
};

constexpr std::array kSpeeds = {
    SpeedConstant{50, B50},         SpeedConstant{75, B75},         SpeedConstant{110, B110},
    SpeedConstant{134, B134},       SpeedConstant{150, B150},       SpeedConstant{200, B200},
    SpeedConstant{300, B300},       SpeedConstant{600, B600},       SpeedConstant{1200, B1200},
    SpeedConstant{1800, B1800},     SpeedConstant{2400, B2400},     SpeedConstant{4800, B4800},
    SpeedConstant{9600, B9600},     SpeedConstant{19200, B19200},   SpeedConstant{38400, B38400},
    SpeedConstant{57600, B57600},   SpeedConstant{115200, B115200}, SpeedConstant{230400, B230400},
    SpeedConstant{460800, B460800}, SpeedConstant{500000, B500000}, SpeedConstant{576000, B576000},
    SpeedConstant{921600, B921600},
};

std::optional<speed_t> SpeedFor(int baud) {
  for (const auto& speed : kSpeeds) {
    if (speed.baud == baud) {
      return speed.constant;
    }
  }
  return std::nullopt;
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool SetFlag(int fd, int flag) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | flag) == 0;
}

bool SetCloseOnExec(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  return flags >= 0 && ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

tcflag_t CharacterSizeFlag(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    default:
      return CS8;
  }
}

void ApplyFormat(termios& tio, const LineFormat& format) {
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CharacterSizeFlag(format.dataBits) | CLOCAL | CREAD;
  if (format.parity != Parity::None) {
    tio.c_cflag |= PARENB;
  }
  if (format.parity == Parity::Odd) {
    tio.c_cflag |= PARODD;
  }
  if (format.stopBits == 2) {
    tio.c_cflag |= CSTOPB;
  }
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
}

}  // namespace

Endpoint::Endpoint(UniqueFd fd, UniqueFd heldPeer, std::string peerPath)
    : fd_(std::move(fd)), heldPeer_(std::move(heldPeer)), peerPath_(std::move(peerPath)) {}

EndpointResult Endpoint::OpenPseudoTerminal() {
  termios raw{};
  ::cfmakeraw(&raw);
  ApplyFormat(raw, kRegisterLineFormat);
  int master = -1;
  int slave = -1;
  std::array<char, kPathCapacity> name{};
  // openpty() writes the name without a size check; ptsname_r() bounds it.
  if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
    return {std::nullopt, ErrnoText("openpty")};
  }
  UniqueFd masterFd(master);
  UniqueFd slaveFd(slave);
  if (::ptsname_r(master, name.data(), name.size()) != 0) {
    return {std::nullopt, ErrnoText("ptsname_r")};
  }
  if (!SetFlag(master, O_NONBLOCK) || !SetCloseOnExec(master) || !SetCloseOnExec(slave)) {
    return {std::nullopt, ErrnoText("fcntl")};
  }
  return {Endpoint(std::move(masterFd), std::move(slaveFd), std::string(name.data())), {}};
}

EndpointResult Endpoint::OpenDevice(const std::string& path, int baud, const LineFormat& format) {
  const auto speed = SpeedFor(baud);
  if (!speed) {
    return {std::nullopt, "speed " + std::to_string(baud) + " has no standard line setting"};
  }
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) {
    return {std::nullopt, ErrnoText(path.c_str())};
  }
  if (::isatty(fd.Get()) == 0) {
    return {std::nullopt, path + ": not a terminal device"};
  }
  if (::ioctl(fd.Get(), TIOCEXCL) != 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    return {std::nullopt, ErrnoText(path.c_str())};
  }
  termios tio{};
  if (::tcgetattr(fd.Get(), &tio) != 0) {
    return {std::nullopt, ErrnoText("tcgetattr")};
  }
  ::cfmakeraw(&tio);
  ApplyFormat(tio, format);
  if (::cfsetspeed(&tio, *speed) != 0 || ::tcsetattr(fd.Get(), TCSANOW, &tio) != 0) {
    return {std::nullopt, ErrnoText("tcsetattr")};
  }
  return {Endpoint(std::move(fd), UniqueFd(), path), {}};
}

std::size_t Endpoint::DiscardUnreadByPeer() {
  if (!heldPeer_.Valid()) {
    return 0;
  }
  // The held slave descriptor refers to the PC's terminal: its input queue is the PC's.
  int waiting = 0;
  if (::ioctl(heldPeer_.Get(), FIONREAD, &waiting) != 0 || waiting <= 0) {
    return 0;
  }
  ::tcflush(heldPeer_.Get(), TCIFLUSH);
  return static_cast<std::size_t>(waiting);
}

IoResult Endpoint::Read(std::span<std::uint8_t> buffer) {
  const ssize_t got = ::read(fd_.Get(), buffer.data(), buffer.size());
  if (got > 0) {
    return {IoStatus::Ok, static_cast<std::size_t>(got)};
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
    return {IoStatus::WouldBlock, 0};
  }
  // 0 on a terminal device is a hang-up; EIO is a vanished device.
  return {IoStatus::Lost, 0};
}

IoResult Endpoint::Write(std::span<const std::uint8_t> data) {
  const ssize_t put = ::write(fd_.Get(), data.data(), data.size());
  if (put > 0) {
    return {IoStatus::Ok, static_cast<std::size_t>(put)};
  }
  if (put == 0 || errno == EAGAIN || errno == EINTR) {
    return {IoStatus::WouldBlock, 0};
  }
  return {IoStatus::Lost, 0};
}

}  // namespace sim
