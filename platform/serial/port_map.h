// Resolution of COM names to device paths on this machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace serial {

// "COMn" (n = 1..9) resolves to an override if one is set, else to /dev/ttyS<n-1>.
// "COM0" and every other name resolve to nothing and never open.
class PortMap {
 public:
  static constexpr int kFirstPort = 1;
  static constexpr int kLastPort = 9;

  std::optional<std::string> Resolve(std::string_view name) const;
  // Sets the device path of COM<number>; an empty path removes the override.
  // Numbers outside kFirstPort..kLastPort are ignored.
  void SetOverride(int number, std::string path);
  void ClearOverrides();

 private:
  std::array<std::string, kLastPort + 1> overrides_{};
};

}  // namespace serial
