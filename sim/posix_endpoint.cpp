#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "endpoint.h"
#include "line_wait.h"
#include "posix_terminal.h"
#include "termios_settings.h"
#include "unique_fd.h"

namespace sim {

struct Endpoint::Line {
  serial::TerminalDescriptor fd;
  UniqueFd heldPeer;  // the slave of a pseudo-terminal pair; invalid on a device
};

namespace {

constexpr std::size_t kPathCapacity = 256;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

EndpointResult Failure(std::string error,
                       serial::PortErrorKind kind = serial::PortErrorKind::Other) {
  return {std::nullopt, std::move(error), kind};
}

bool SetFlag(int fd, int flag) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | flag) == 0;
}

bool SetCloseOnExec(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  return flags >= 0 && ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

// The line as the serial layer's termios computation makes it of the device-control record.
std::optional<serial::LineSettings> LineFor(int baud, const LineFormat& format) {
  if (baud <= 0) {
    return std::nullopt;
  }
  return serial::ComputeLineSettings(DeviceControlFor(baud, format));
}

}  // namespace

Endpoint::Endpoint(std::unique_ptr<Line> line, std::string peerPath)
    : line_(std::move(line)), peerPath_(std::move(peerPath)) {}
Endpoint::Endpoint(Endpoint&&) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&&) noexcept = default;
Endpoint::~Endpoint() = default;

EndpointResult Endpoint::OpenPseudoTerminal() {
  // The slave starts raw, in the register's format; the PC sets it up as it needs.
  std::optional<serial::LineSettings> raw = LineFor(kRegisterDefaultBaud, kRegisterLineFormat);
  if (!raw) {
    return Failure("no line settings for the register's format");
  }
  int master = -1;
  int slave = -1;
  std::array<char, kPathCapacity> name{};
  // openpty() writes the name without a size check; ptsname_r() bounds it.
  if (::openpty(&master, &slave, nullptr, &raw->attributes, nullptr) != 0) {
    return Failure(ErrnoText("openpty"));
  }
  auto line =
      std::make_unique<Line>(Line{serial::TerminalDescriptor::Adopt(master), UniqueFd(slave)});
  if (::ptsname_r(master, name.data(), name.size()) != 0) {
    return Failure(ErrnoText("ptsname_r"));
  }
  if (!SetFlag(master, O_NONBLOCK) || !SetCloseOnExec(master) || !SetCloseOnExec(slave)) {
    return Failure(ErrnoText("fcntl"));
  }
  return {Endpoint(std::move(line), std::string(name.data())), {}, {}};
}

EndpointResult Endpoint::OpenDevice(const std::string& path, int baud, const LineFormat& format) {
  const std::optional<serial::LineSettings> settings = LineFor(baud, format);
  if (!settings) {
    return Failure("speed " + std::to_string(baud) + " or format has no line setting",
                   serial::PortErrorKind::UnsupportedSetting);
  }
  serial::PortError error;
  std::optional<serial::TerminalDescriptor> device = serial::TerminalDescriptor::Open(path, error);
  if (!device) {
    return Failure(error.osText, error.kind);
  }
  if (!serial::ApplyLineSettings(device->Fd(), *settings)) {
    return Failure(ErrnoText(path.c_str()), serial::PortErrorKind::UnsupportedSetting);
  }
  return {Endpoint(std::make_unique<Line>(Line{std::move(*device), UniqueFd()}), path), {}, {}};
}

int Endpoint::Fd() const { return line_->fd.Fd(); }

bool Endpoint::IsPseudoTerminal() const { return line_->heldPeer.Valid(); }

std::size_t Endpoint::DiscardUnreadByPeer() {
  const UniqueFd& peer = line_->heldPeer;
  if (!peer.Valid()) {
    return 0;
  }
  // The held slave descriptor refers to the PC's terminal: its input queue is the PC's.
  int waiting = 0;
  if (::ioctl(peer.Get(), FIONREAD, &waiting) != 0 || waiting <= 0) {
    return 0;
  }
  ::tcflush(peer.Get(), TCIFLUSH);
  return static_cast<std::size_t>(waiting);
}

IoResult Endpoint::Read(std::span<std::uint8_t> buffer) {
  const ssize_t got = ::read(Fd(), buffer.data(), buffer.size());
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
  const ssize_t put = ::write(Fd(), data.data(), data.size());
  if (put > 0) {
    return {IoStatus::Ok, static_cast<std::size_t>(put)};
  }
  if (put == 0 || errno == EAGAIN || errno == EINTR) {
    return {IoStatus::WouldBlock, 0};
  }
  return {IoStatus::Lost, 0};
}

LineEvents Endpoint::Wait(bool wantWritable, const WakeEvent& wake, Clock::time_point deadline) {
  return WaitOnLine(Fd(), wantWritable, wake.Fd(), deadline);
}

bool Endpoint::WaitReadable(Clock::time_point deadline) {
  return sim::WaitReadable(Fd(), deadline);
}

}  // namespace sim
