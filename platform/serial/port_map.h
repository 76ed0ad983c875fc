// Resolution of COM names to device paths on this machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "com_port.h"

namespace serial {

// "COMn" (n = 1..9, see ComPortNumber) resolves to its override if one is set, else to
// /dev/ttyS<n-1>. "COM0" and every other name resolve to nothing and never open. An override
// is kept as written; one that is not an absolute path resolves but is refused when opened,
// so a mistyped setting never falls back to another port.
class PortMap {
 public:
  static constexpr int kFirstPort = kFirstComPort;
  static constexpr int kLastPort = kLastComPort;

  std::optional<std::string> Resolve(std::string_view name) const;
  // Sets the device path of COM<number>. Numbers outside kFirstPort..kLastPort are ignored.
  void SetOverride(int number, std::string path);
  void ClearOverrides();

 private:
  std::array<std::optional<std::string>, kLastPort + 1> overrides_{};
};

}  // namespace serial
