/*
 * Opens one end of a serial line, a fresh pseudo-terminal master or a real device, and moves bytes
 * through it. Both ways of opening derive their settings through LineFor() and return either an
 * Endpoint or an error text. heldPeer_ is filled only for a pseudo-terminal, so its validity tells
 * the two kinds apart. Read() and Write() make one system call each and map its result to an
 * IoStatus, leaving waiting and retries to the caller.
 */
#include "endpoint.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "termios_settings.h"

namespace sim {

namespace {

constexpr std::size_t kPathCapacity = 256;

// Reads errno, so it must run right after the failed call, before another call can overwrite it.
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

serial::ParityMode ParityOf(Parity parity) {
  switch (parity) {
    case Parity::Even:
      return serial::ParityMode::Even;
    case Parity::Odd:
      return serial::ParityMode::Odd;
    case Parity::None:
      break;
  }
  return serial::ParityMode::None;
}

// The line as the serial layer's device-control record, for its termios computation.
std::optional<serial::LineSettings> LineFor(int baud, const LineFormat& format) {
  // A negative speed would wrap to a huge unsigned BaudRate in the cast below.
  if (baud <= 0) {
    return std::nullopt;
  }
  serial::DCB dcb;
  dcb.BaudRate = static_cast<std::uint32_t>(baud);
  dcb.ByteSize = static_cast<std::uint8_t>(format.dataBits);
  dcb.Parity = ParityOf(format.parity);
  dcb.StopBits = format.stopBits == 2 ? serial::StopBitsMode::Two : serial::StopBitsMode::One;
  return serial::ComputeLineSettings(dcb);
}

}  // namespace

Endpoint::Endpoint(serial::TerminalDescriptor fd, UniqueFd heldPeer, std::string peerPath)
    : fd_(std::move(fd)), heldPeer_(std::move(heldPeer)), peerPath_(std::move(peerPath)) {}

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
  // Both descriptors get an owner before the next step that can fail, so the early returns below
  // need no close().
  serial::TerminalDescriptor masterFd = serial::TerminalDescriptor::Adopt(master);
  UniqueFd slaveFd(slave);
  if (::ptsname_r(master, name.data(), name.size()) != 0) {
    return Failure(ErrnoText("ptsname_r"));
  }
  // Only the master is made non-blocking; the held slave is never read or written here, just
  // queried and flushed. Close-on-exec keeps an executed child program from holding the pair open.
  if (!SetFlag(master, O_NONBLOCK) || !SetCloseOnExec(master) || !SetCloseOnExec(slave)) {
    return Failure(ErrnoText("fcntl"));
  }
  return {Endpoint(std::move(masterFd), std::move(slaveFd), std::string(name.data())), {}, {}};
}

EndpointResult Endpoint::OpenDevice(const std::string& path, int baud, const LineFormat& format) {
  // The settings are computed before the open, so an unsupported speed or format fails without
  // touching the device.
  const std::optional<serial::LineSettings> line = LineFor(baud, format);
  if (!line) {
    return Failure("speed " + std::to_string(baud) + " or format has no line setting",
                   serial::PortErrorKind::UnsupportedSetting);
  }
  serial::PortError error;
  std::optional<serial::TerminalDescriptor> device = serial::TerminalDescriptor::Open(path, error);
  if (!device) {
    return Failure(error.osText, error.kind);
  }
  if (!serial::ApplyLineSettings(device->Fd(), *line)) {
    return Failure(ErrnoText(path.c_str()), serial::PortErrorKind::UnsupportedSetting);
  }
  return {Endpoint(std::move(*device), UniqueFd(), path), {}, {}};
}

std::size_t Endpoint::DiscardUnreadByPeer() {
  if (!heldPeer_.Valid()) {
    return 0;
  }
  // The held slave descriptor refers to the PC's terminal: its input queue is the PC's.
  int waiting = 0;
  // Counted before the flush, since the queue is empty afterwards.
  if (::ioctl(heldPeer_.Get(), FIONREAD, &waiting) != 0 || waiting <= 0) {
    return 0;
  }
  ::tcflush(heldPeer_.Get(), TCIFLUSH);
  return static_cast<std::size_t>(waiting);
}

// The buffer must not be empty: a read of zero bytes returns 0, which would be reported as Lost.
IoResult Endpoint::Read(std::span<std::uint8_t> buffer) {
  const ssize_t got = ::read(fd_.Fd(), buffer.data(), buffer.size());
  if (got > 0) {
    return {IoStatus::Ok, static_cast<std::size_t>(got)};
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
    return {IoStatus::WouldBlock, 0};
  }
  // 0 on a terminal device is a hang-up; EIO is a vanished device.
  return {IoStatus::Lost, 0};
}

// A short write is still Ok: if 5 of 8 bytes are taken, count is 5 and the caller has to send the
// other 3 later.
IoResult Endpoint::Write(std::span<const std::uint8_t> data) {
  const ssize_t put = ::write(fd_.Fd(), data.data(), data.size());
  if (put > 0) {
    return {IoStatus::Ok, static_cast<std::size_t>(put)};
  }
  // put == 0 is tested first because errno is only meaningful after -1.
  if (put == 0 || errno == EAGAIN || errno == EINTR) {
    return {IoStatus::WouldBlock, 0};
  }
  return {IoStatus::Lost, 0};
}

}  // namespace sim
