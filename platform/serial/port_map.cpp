/*
 * Resolves a COM name through its number: an override stored under that number wins over the
 * backend's default device.
 */
#include "port_map.h"

#include <cstddef>

namespace serial {

std::optional<std::string> PortMap::Resolve(std::string_view name) const {
  const std::optional<int> number = ComPortNumber(name);
  if (!number) {
    return std::nullopt;
  }
  // Tests for presence, not content: an override set to an empty path is still returned.
  if (const auto& path = overrides_[static_cast<std::size_t>(*number)]) {
    return *path;
  }
  return DefaultDevice(*number);
}

bool PortMap::Overridden(std::string_view name) const {
  const std::optional<int> number = ComPortNumber(name);
  return number && overrides_[static_cast<std::size_t>(*number)];
}

void PortMap::SetOverride(int number, std::string path) {
  // Keeps the unchecked array index below in bounds.
  if (number < kFirstPort || number > kLastPort) {
    return;
  }
  overrides_[static_cast<std::size_t>(number)] = std::move(path);
}

void PortMap::ClearOverrides() {
  for (auto& path : overrides_) {
    path.reset();
  }
}

}  // namespace serial
