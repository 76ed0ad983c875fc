// The ports that melvik-cli opens: a COM name through the [Ports] map of melvik.ini in the
// current folder, as the window opens it, or a device path given on the command line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "run_report.h"
#include "serial_port.h"

namespace cli {

class PortSelection {
 public:
  // port: "COMn", or empty for device.
  PortSelection(const std::string& port, std::string device);
  ~PortSelection();
  PortSelection(const PortSelection&) = delete;
  PortSelection& operator=(const PortSelection&) = delete;

  // What the protocol's open takes: the opener and the port index of "COMn" (n - 1). A
  // device is opened whatever COM name the protocol asks for.
  serial::PortOpener& Opener();
  int PortIndex() const { return portIndex_; }

  const PortDescription& Description() const { return description_; }
  // Why the last open failed, in the words of the window's tooltip.
  OpenFailure Failure() const;
  // One line for stderr: the program, the port, its device, the reason and the OS's words.
  std::string FailureLine() const;

 private:
  class DeviceOpener;

  PortDescription description_;
  int portIndex_ = 0;
  std::unique_ptr<DeviceOpener> device_;  // with --device only
};

}  // namespace cli
