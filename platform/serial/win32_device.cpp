// COM names and devices on Windows: COMn is the port of that name unless mapped, and a
// mapping names another port of the device namespace ("COM12"), never a file.
#include <windows.h>

#include <array>
#include <string_view>

#include "port_map.h"
#include "system_ports.h"
#include "win32_error.h"
#include "win32_port.h"

namespace serial {

namespace {

constexpr std::string_view kComPrefix = "COM";
// How the device namespace is written in full; a mapping may be given so.
constexpr std::string_view kDeviceNamespace = "\\\\.\\";
// A path, a drive or a legacy "COM1:" would open something else than a port of that name.
constexpr std::string_view kPathCharacters = "\\/:";
// Room for the target QueryDosDeviceA names; only whether there is one matters.
constexpr std::size_t kDosDeviceTargetSize = 1024;

// The port name a mapping gives, without the namespace prefix; nullopt when it is no name.
std::optional<std::string> PortName(const std::string& path, PortError& error) {
  std::string_view name = path;
  if (name.starts_with(kDeviceNamespace)) {
    name.remove_prefix(kDeviceNamespace.size());
  }
  if (name.empty() || name.find_first_of(kPathCharacters) != std::string_view::npos) {
    error = PortError{
        PortErrorKind::BadDeviceName, "\"" + path + "\": not a port name (such as COM12)", {}};
    return std::nullopt;
  }
  return std::string(name);
}

}  // namespace

std::string DefaultDevice(int number) { return std::string(kComPrefix) + std::to_string(number); }

std::string ExampleDevice() { return "COM12"; }

// Windows has no command that names a handle's holder; the advice then goes without one.
std::string HolderLookupCommand(std::string_view) { return {}; }

std::unique_ptr<Port> OpenDevicePath(const std::string& path, PortError& error) {
  const std::optional<std::string> name = PortName(path, error);
  if (!name) {
    return nullptr;
  }
  return Win32Port::Open(*name, error);
}

std::optional<PortError> FindMissingDevice(const std::string& path) {
  PortError error;
  const std::optional<std::string> name = PortName(path, error);
  if (!name) {
    return error;
  }
  // The device namespace knows every port that is there, plugged-in adapters among them.
  std::array<char, kDosDeviceTargetSize> target{};
  if (QueryDosDeviceA(name->c_str(), target.data(), static_cast<DWORD>(target.size())) == 0) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) {
      return WindowsError(*name, PortErrorKind::NoSuchDevice, code);
    }
  }
  return std::nullopt;
}

}  // namespace serial
