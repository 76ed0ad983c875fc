#include "posix_terminal.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>
#include <vector>

#include "posix_error.h"
#include "posix_holder.h"

namespace serial {

namespace {

constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
constexpr unsigned kPermissionBits = 0777;

// Linux device numbers (Documentation/admin-guide/devices.txt).
constexpr unsigned kVirtualConsoleMajor = 4;  // minors 0..63; 64 and up are the ttyS ports
constexpr unsigned kLastVirtualConsole = 63;
constexpr unsigned kTtyAuxMajor = 5;  // 0 /dev/tty, 1 /dev/console, 2 /dev/ptmx
constexpr unsigned kLastTtyAux = 2;
constexpr unsigned kBsdPtyMasterMajor = 2;
constexpr unsigned kFirstUnix98MasterMajor = 128;
constexpr unsigned kLastUnix98MasterMajor = 135;

constexpr std::array kStandardStreams{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};

constexpr const char* kNotATerminal = "not a serial device (not a terminal)";
constexpr const char* kSystemTerminal = "a console or terminal of the system, not a serial line";
constexpr const char* kHeldExclusively = "held exclusively by another program";

std::nullopt_t Fail(PortError& error, PortError reason) {
  error = std::move(reason);
  return std::nullopt;
}

PortError Refusal(const std::string& path, PortErrorKind kind, const char* reason) {
  return PortError{kind, path + ": " + reason, {}};
}

// The terminals the standard streams are attached to: the user's own terminal, which a
// port must never write its frames into.
std::array<dev_t, kStandardStreams.size()> OwnTerminals(std::size_t& count) {
  std::array<dev_t, kStandardStreams.size()> devices{};
  count = 0;
  for (const int stream : kStandardStreams) {
    struct stat info {};
    if (isatty(stream) != 0 && fstat(stream, &info) == 0 && S_ISCHR(info.st_mode)) {
      devices[count++] = info.st_rdev;
    }
  }
  return devices;
}

// The name of group gid, or empty when the system does not know it.
std::string GroupName(gid_t gid) {
  constexpr std::size_t kEntryBuffer = 4096;
  std::vector<char> buffer(kEntryBuffer);
  group entry{};
  group* found = nullptr;
  if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return {};
  }
  return found->gr_name;
}

// The reason with what the user needs to act on it: who may use the device, or who holds it.
PortError Described(PortError reason, const std::string& path, const struct stat& info) {
  reason.detail.device = path;
  if (reason.kind == PortErrorKind::PermissionDenied) {
    reason.detail.group = GroupName(info.st_gid);
    reason.detail.mode = info.st_mode & kPermissionBits;
  }
  if (reason.kind == PortErrorKind::Busy) {
    reason.detail.holder = DeviceHolder(info.st_rdev);
  }
  return reason;
}

// Why the device described by info is no serial line, or nullptr.
const char* RefusalOf(const struct stat& info) {
  if (!S_ISCHR(info.st_mode)) {
    return kNotATerminal;
  }
  std::size_t count = 0;
  const auto own = OwnTerminals(count);
  if (IsRefusedTerminal(info.st_rdev, std::span(own).first(count))) {
    return kSystemTerminal;
  }
  return nullptr;
}

}  // namespace

bool IsRefusedTerminal(dev_t device, std::span<const dev_t> ownTerminals) {
  const unsigned majorNumber = major(device);
  const unsigned minorNumber = minor(device);
  if ((majorNumber == kVirtualConsoleMajor && minorNumber <= kLastVirtualConsole) ||
      (majorNumber == kTtyAuxMajor && minorNumber <= kLastTtyAux) ||
      majorNumber == kBsdPtyMasterMajor ||
      (majorNumber >= kFirstUnix98MasterMajor && majorNumber <= kLastUnix98MasterMajor)) {
    return true;
  }
  for (const dev_t own : ownTerminals) {
    if (own == device) {
      return true;
    }
  }
  return false;
}

std::optional<TerminalDescriptor> TerminalDescriptor::Open(const std::string& path,
                                                           PortError& error) {
  // The device is judged before it is opened: opening /dev/ptmx alone makes a new terminal.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return Fail(error, ErrnoError(path, errno));
  }
  if (const char* reason = RefusalOf(info)) {
    return Fail(error, Refusal(path, PortErrorKind::NotSerialLine, reason));
  }

  TerminalDescriptor terminal;
  terminal.fd_ = open(path.c_str(), kOpenFlags);
  if (terminal.fd_ < 0) {
    return Fail(error, Described(ErrnoError(path, errno), path, info));
  }
  // And again on what was opened, in case the path changed in between.
  if (fstat(terminal.fd_, &info) != 0) {
    return Fail(error, ErrnoError(path, errno));
  }
  if (const char* reason = RefusalOf(info)) {
    return Fail(error, Refusal(path, PortErrorKind::NotSerialLine, reason));
  }
  if (isatty(terminal.fd_) == 0) {
    return Fail(error, Refusal(path, PortErrorKind::NotSerialLine, kNotATerminal));
  }
  // The lock first, then the flag: a failed open must not touch the flag of the holder.
  if (flock(terminal.fd_, LOCK_EX | LOCK_NB) != 0) {
    return Fail(error,
                Described(ErrnoError(path, errno == EWOULDBLOCK ? EBUSY : errno), path, info));
  }
  terminal.locked_ = true;
  int exclusive = 0;
  if (ioctl(terminal.fd_, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
    return Fail(error, Described(Refusal(path, PortErrorKind::Busy, kHeldExclusively), path, info));
  }
  if (ioctl(terminal.fd_, TIOCEXCL) != 0) {
    return Fail(error, ErrnoError(path, errno));
  }
  terminal.exclusiveSet_ = true;
  return terminal;
}

TerminalDescriptor TerminalDescriptor::Adopt(int fd) {
  TerminalDescriptor terminal;
  terminal.fd_ = fd;
  return terminal;
}

TerminalDescriptor::~TerminalDescriptor() { Close(); }

TerminalDescriptor::TerminalDescriptor(TerminalDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      locked_(std::exchange(other.locked_, false)),
      exclusiveSet_(std::exchange(other.exclusiveSet_, false)) {}

TerminalDescriptor& TerminalDescriptor::operator=(TerminalDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    locked_ = std::exchange(other.locked_, false);
    exclusiveSet_ = std::exchange(other.exclusiveSet_, false);
  }
  return *this;
}

void TerminalDescriptor::Close() {
  if (fd_ < 0) {
    return;
  }
  // The exclusive flag belongs to the terminal, not to this descriptor: a pseudo-terminal
  // outlives our close and would otherwise stay closed to everyone but root.
  if (exclusiveSet_) {
    ioctl(fd_, TIOCNXCL);
  }
  if (locked_) {
    flock(fd_, LOCK_UN);
  }
  close(fd_);
  fd_ = -1;
  locked_ = false;
  exclusiveSet_ = false;
}

}  // namespace serial
