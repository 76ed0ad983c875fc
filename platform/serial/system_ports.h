// The machine's serial ports: COM names resolved through a PortMap and opened with the
// platform's backend. One instance per process, like the OS's own device namespace.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "port_map.h"
#include "serial_port.h"

namespace serial {

class SystemPortOpener final : public PortOpener {
 public:
  std::unique_ptr<Port> Open(std::string_view name) override;
  std::string LastErrorText() const override;
  PortError LastError() const override;

  PortMap& Map() { return map_; }
  const PortMap& Map() const { return map_; }
  // The device a COM name stands for, for showing to the user; empty when none.
  std::string Describe(std::string_view name) const;
  // What stands against using the port of a COM name: the failure of its last Open() if that
  // failed and the name still stands for the same device, else a device that is not there
  // (looked up, not opened); nullopt when nothing is known against it.
  std::optional<PortError> Problem(std::string_view name) const;
  // Records a problem found while the port of name was open (its device gone), for Problem()
  // until the next Open() of the name.
  void Remember(std::string_view name, const PortError& problem);

 private:
  PortMap map_;
  PortError lastError_;
  struct Failure {
    std::string path;  // the device the name stood for
    PortError error;
  };
  // Indexed by COM number: the failure of the last Open() of that name, if it failed.
  std::array<std::optional<Failure>, kLastComPort + 1> failures_{};
};

SystemPortOpener& SystemPorts();

// The backend's two calls on devices, with the same checks and exclusivity as
// SystemPortOpener: on POSIX an absolute path that names a serial line, on Windows the name
// of a serial port ("COM12", also written "\\.\COM12"). Defined by the backend.
// Opens path; nullptr on failure, with the reason in error.
std::unique_ptr<Port> OpenDevicePath(const std::string& path, PortError& error);
// Looks path up without opening it: NoSuchDevice when nothing is there, nullopt otherwise.
std::optional<PortError> FindMissingDevice(const std::string& path);

}  // namespace serial
