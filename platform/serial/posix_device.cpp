// COM names and device paths on POSIX: COMn is /dev/ttyS<n-1> unless mapped, and only
// absolute paths open, as PosixPort.
#include <sys/stat.h>

#include <cerrno>

#include "port_map.h"
#include "posix_error.h"
#include "posix_port.h"
#include "system_ports.h"

namespace serial {

namespace {

constexpr std::string_view kDefaultDevicePrefix = "/dev/ttyS";
constexpr char kPathRoot = '/';

// A relative path would depend on the current directory, and a mistyped setting must fail
// instead of reaching some other file.
bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == kPathRoot; }

PortError NotAbsolute(const std::string& path) {
  return PortError{
      PortErrorKind::BadDeviceName, "\"" + path + "\": not an absolute device path", {}};
}

}  // namespace

std::string DefaultDevice(int number) {
  return std::string(kDefaultDevicePrefix) + std::to_string(number - 1);
}

std::string ExampleDevice() { return "/dev/ttyUSB0"; }

std::string HolderLookupCommand(std::string_view device) {
  return "fuser -v " + std::string(device);
}

std::unique_ptr<Port> OpenDevicePath(const std::string& path, PortError& error) {
  if (!IsAbsolute(path)) {
    error = NotAbsolute(path);
    return nullptr;
  }
  return PosixPort::Open(path, error);
}

std::optional<PortError> FindMissingDevice(const std::string& path) {
  if (!IsAbsolute(path)) {
    return NotAbsolute(path);
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return ErrnoError(path, errno);
  }
  return std::nullopt;
}

}  // namespace serial
