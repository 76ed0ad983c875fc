#include "port_map.h"

#include <cstddef>

namespace serial {

namespace {

constexpr std::string_view kComPrefix = "COM";

// The port number of "COMn" with one digit n, or 0 when the name is not of that form.
int PortNumber(std::string_view name) {
  if (name.size() != kComPrefix.size() + 1 || name.substr(0, kComPrefix.size()) != kComPrefix) {
    return 0;
  }
  const char digit = name.back();
  if (digit < '0' + PortMap::kFirstPort || digit > '0' + PortMap::kLastPort) {
    return 0;
  }
  return digit - '0';
}

}  // namespace

std::optional<std::string> PortMap::Resolve(std::string_view name) const {
  const int number = PortNumber(name);
  if (number == 0) {
    return std::nullopt;
  }
  if (const auto& path = overrides_[static_cast<std::size_t>(number)]) {
    return *path;
  }
  return DefaultDevice(number);
}

void PortMap::SetOverride(int number, std::string path) {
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
