#include "system_ports.h"

#include "posix_port.h"

namespace serial {

namespace {

constexpr char kPathRoot = '/';

}  // namespace

std::unique_ptr<Port> OpenDevicePath(const std::string& path, std::string& errorText) {
  // A relative path would depend on the current directory, and a mistyped setting must
  // fail instead of reaching some other file.
  if (path.empty() || path.front() != kPathRoot) {
    errorText = "\"" + path + "\": not an absolute device path";
    return nullptr;
  }
  return PosixPort::Open(path, errorText);
}

std::unique_ptr<Port> SystemPortOpener::Open(std::string_view name) {
  const auto path = map_.Resolve(name);
  if (!path) {
    lastError_ = std::string(name) + ": no such port";
    return nullptr;
  }
  return OpenDevicePath(*path, lastError_);
}

std::string SystemPortOpener::LastErrorText() const { return lastError_; }

std::string SystemPortOpener::Describe(std::string_view name) const {
  return map_.Resolve(name).value_or(std::string{});
}

SystemPortOpener& SystemPorts() {
  static SystemPortOpener ports;
  return ports;
}

}  // namespace serial
