#include "system_ports.h"

namespace serial {

std::unique_ptr<Port> SystemPortOpener::Open(std::string_view name) {
  const auto device = map_.Resolve(name);
  if (!device) {
    lastError_ = std::string(name) + ": no such port";
    return nullptr;
  }
  return OpenDevicePath(*device, lastError_);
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
