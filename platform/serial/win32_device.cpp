// COM names and devices on Windows: COMn is the port of that name unless mapped, and a
// mapping names another port of the device namespace ("COM12"), never a file.
#include <string_view>

#include "port_map.h"
#include "system_ports.h"
#include "win32_port.h"

namespace serial {

namespace {

constexpr std::string_view kComPrefix = "COM";
// How the device namespace is written in full; a mapping may be given so.
constexpr std::string_view kDeviceNamespace = "\\\\.\\";
// A path, a drive or a legacy "COM1:" would open something else than a port of that name.
constexpr std::string_view kPathCharacters = "\\/:";

}  // namespace

std::string DefaultDevice(int number) { return std::string(kComPrefix) + std::to_string(number); }

std::unique_ptr<Port> OpenDevicePath(const std::string& path, std::string& errorText) {
  std::string_view name = path;
  if (name.starts_with(kDeviceNamespace)) {
    name.remove_prefix(kDeviceNamespace.size());
  }
  if (name.empty() || name.find_first_of(kPathCharacters) != std::string_view::npos) {
    errorText = "\"" + path + "\": not a port name (such as COM12)";
    return nullptr;
  }
  return Win32Port::Open(std::string(name), errorText);
}

}  // namespace serial
