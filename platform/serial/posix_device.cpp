// COM names and device paths on POSIX: COMn is /dev/ttyS<n-1> unless mapped, and only
// absolute paths of terminals open.
#include "port_map.h"
#include "posix_port.h"
#include "system_ports.h"

namespace serial {

namespace {

constexpr std::string_view kDefaultDevicePrefix = "/dev/ttyS";
constexpr char kPathRoot = '/';

}  // namespace

std::string DefaultDevice(int number) {
  return std::string(kDefaultDevicePrefix) + std::to_string(number - 1);
}

std::unique_ptr<Port> OpenDevicePath(const std::string& path, std::string& errorText) {
  // A relative path would depend on the current directory, and a mistyped setting must
  // fail instead of reaching some other file.
  if (path.empty() || path.front() != kPathRoot) {
    errorText = "\"" + path + "\": not an absolute device path";
    return nullptr;
  }
  return PosixPort::Open(path, errorText);
}

}  // namespace serial
