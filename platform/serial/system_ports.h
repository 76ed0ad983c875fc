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

// What went wrong with each COM name's device, by COM number: the last failed Open() of the
// name, or a device that went away while its port was open. Shared with the ports the opener
// hands out, which record a vanished device as they close, and may outlive the opener.
class PortProblems {
 public:
  struct Problem {
    std::string path;  // the device the name stood for
    PortError error;
  };
  void Record(int number, std::string path, PortError error);
  void Clear(int number);
  const std::optional<Problem>& Of(int number) const;

 private:
  std::array<std::optional<Problem>, kLastComPort + 1> problems_{};
};

class SystemPortOpener final : public PortOpener {
 public:
  // A port that Open() hands out notes, as it closes, when its device went away while it was
  // open: Problem() of its name then says so until the next Open() of the name.
  std::unique_ptr<Port> Open(std::string_view name) override;
  PortError LastError() const override;

  PortMap& Map() { return map_; }
  const PortMap& Map() const { return map_; }
  // The device a COM name stands for, for showing to the user; empty when none.
  std::string Describe(std::string_view name) const;
  // What stands against using the port of a COM name: the failure of its last Open() if that
  // failed, or its device's going away during the last run, while the name still stands for
  // the same device; else a device that is not there (looked up, not opened); nullopt when
  // nothing is known against it.
  std::optional<PortError> Problem(std::string_view name) const;
  // Records a problem found while the port of name was open, for Problem() until the next
  // Open() of the name.
  void Remember(std::string_view name, const PortError& problem);

 private:
  // error with the device that name stands for, and whether the settings named it.
  PortError Described(std::string_view name, const std::string& path, PortError error) const;

  PortMap map_;
  PortError lastError_;
  std::shared_ptr<PortProblems> problems_ = std::make_shared<PortProblems>();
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
