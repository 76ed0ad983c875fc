/*
 * Maps a COM name to a device path, opens that path through the backend, and keeps the latest
 * failure in a slot for each COM number. Open() writes or clears the slot, Remember() fills it for
 * a port that failed while open, and Problem() reads it.
 */
#include "system_ports.h"

#include <cstddef>

namespace serial {

std::unique_ptr<Port> SystemPortOpener::Open(std::string_view name) {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (!number || !path) {
    // Without a number or path there is no slot to write, so the failure is kept in lastError_
    // alone.
    lastError_ = PortError{PortErrorKind::NoSuchDevice, std::string(name) + ": no such port", {}};
    return nullptr;
  }
  std::optional<Failure>& failure = failures_[static_cast<std::size_t>(*number)];
  std::unique_ptr<Port> port = OpenDevicePath(*path, lastError_);
  if (port) {
    failure.reset();
  } else {
    failure = Failure{*path, lastError_};
  }
  return port;
}

std::string SystemPortOpener::LastErrorText() const { return lastError_.osText; }

PortError SystemPortOpener::LastError() const { return lastError_; }

std::string SystemPortOpener::Describe(std::string_view name) const {
  return map_.Resolve(name).value_or(std::string{});
}

std::optional<PortError> SystemPortOpener::Problem(std::string_view name) const {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (!number || !path) {
    return std::nullopt;
  }
  const auto& failure = failures_[static_cast<std::size_t>(*number)];
  // A stored failure counts only while the name maps to the same path; after a remapping, the new
  // device is looked up instead.
  if (failure && failure->path == *path) {
    return failure->error;
  }
  return FindMissingDevice(*path);
}

void SystemPortOpener::Remember(std::string_view name, const PortError& problem) {
  const std::optional<int> number = ComPortNumber(name);
  const auto path = map_.Resolve(name);
  if (number && path) {
    failures_[static_cast<std::size_t>(*number)] = Failure{*path, problem};
  }
}

SystemPortOpener& SystemPorts() {
  static SystemPortOpener ports;
  return ports;
}

}  // namespace serial
