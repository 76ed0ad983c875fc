// Resolution of COM names to device paths on this machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "com_port.h"

namespace serial {

// The device that COM<number> stands for without an override: /dev/ttyS<number-1> on POSIX,
// the port COM<number> on Windows. Defined by the backend.
std::string DefaultDevice(int number);

// What a mapping to an adapter looks like, for advice shown to the user: "/dev/ttyUSB0" on
// POSIX, "COM12" on Windows. Defined by the backend.
std::string ExampleDevice();

// A command the user can run to see which program holds device ("fuser -v /dev/ttyUSB0" on
// POSIX), or empty where the system has none. Defined by the backend.
std::string HolderLookupCommand(std::string_view device);

// "COMn" (n = 1..9, see ComPortNumber) resolves to its override if one is set, else to
// DefaultDevice(n). "COM0" and every other name resolve to nothing and never open. An
// override is kept as written; one that the backend cannot open (on POSIX a path that is not
// absolute, on Windows anything but a port name) resolves but is refused when opened, so a
// mistyped setting never falls back to another port.
class PortMap {
 public:
  static constexpr int kFirstPort = kFirstComPort;
  static constexpr int kLastPort = kLastComPort;

  std::optional<std::string> Resolve(std::string_view name) const;
  // Sets the device path of COM<number>. Numbers outside kFirstPort..kLastPort are ignored.
  void SetOverride(int number, std::string path);
  // Whether the name resolves through an override rather than its default device.
  bool Overridden(std::string_view name) const;
  void ClearOverrides();

 private:
  std::array<std::optional<std::string>, kLastPort + 1> overrides_{};
};

}  // namespace serial
