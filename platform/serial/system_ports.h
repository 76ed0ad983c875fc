// The machine's serial ports: COM names resolved through a PortMap and opened with the
// platform's backend. One instance per process, like the OS's own device namespace.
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

// Opens a device directly (no COM-name resolution), with the same checks and exclusivity as
// SystemPortOpener: on POSIX an absolute path that names a terminal, on Windows the name of
// a serial port ("COM12", also written "\\.\COM12"). nullptr on failure; errorText
// receives the reason. Defined by the backend.
std::unique_ptr<Port> OpenDevicePath(const std::string& path, std::string& errorText);

}  // namespace serial
