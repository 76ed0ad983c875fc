// The machine's serial ports: COM names resolved through a PortMap and opened with the
// POSIX backend. One instance per process, like the OS's own device namespace.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "port_map.h"
#include "serial_port.h"

namespace serial {

class SystemPortOpener final : public PortOpener {
 public:
  std::unique_ptr<Port> Open(std::string_view name) override;
  std::string LastErrorText() const override;

  PortMap& Map() { return map_; }
  const PortMap& Map() const { return map_; }
  // The device a COM name stands for, for showing to the user; empty when none.
  std::string Describe(std::string_view name) const;

 private:
  PortMap map_;
  std::string lastError_;
};

SystemPortOpener& SystemPorts();

// Opens a device path directly (no COM-name resolution), with the same checks and
// exclusivity as SystemPortOpener: the path must be absolute and name a terminal.
// nullptr on failure; errorText receives the reason.
std::unique_ptr<Port> OpenDevicePath(const std::string& path, std::string& errorText);

}  // namespace serial
