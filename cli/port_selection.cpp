/*
 * Turns the port or device option into an opener, an index and a description. A device path gets
 * its own DeviceOpener, while a COM name goes through the shared SystemPorts after the settings
 * file's mappings are applied. A set device_ marks the first case, and Opener and Failure both
 * choose by it, so that the error comes from the opener that was used.
 */
#include "port_selection.h"

#include "com_port.h"
#include "port_failure_text.h"
#include "settings.h"
#include "summary_text.h"
#include "system_ports.h"

namespace cli {

namespace {

constexpr std::string_view kProgram = "melvik-cli";

}  // namespace

// A device path given on the command line, with the serial layer's checks and exclusivity.
class PortSelection::DeviceOpener final : public serial::PortOpener {
 public:
  explicit DeviceOpener(std::string path) : path_(std::move(path)) {}

  std::unique_ptr<serial::Port> Open(std::string_view) override {
    // Clears the error of an earlier attempt, so that LastError speaks of this open.
    error_ = serial::PortError{};
    return serial::OpenDevicePath(path_, error_);
  }
  serial::PortError LastError() const override { return error_; }

 private:
  std::string path_;
  serial::PortError error_;
};

PortSelection::PortSelection(const std::string& port, std::string device) {
  if (port.empty()) {
    // The opener takes its copy of the path first; the next line moves the string away.
    device_ = std::make_unique<DeviceOpener>(device);
    description_ = PortDescription{{}, std::move(device)};
    return;
  }
  // The section [Ports] of the settings file maps COM names to devices, as for the window.
  TSettings settings;
  TPortEntries ports{};
  ReadSettings(settings, CurrentDirectory(), ports);
  serial::PortMap& map = serial::SystemPorts().Map();
  // Starts at 1 because the entries are indexed by COM number; empty entries leave the map as it
  // is.
  for (std::size_t number = 1; number < ports.size(); ++number) {
    if (ports[number]) map.SetOverride(static_cast<int>(number), *ports[number]);
  }
  // The index is the COM number less one, so COM3 gives 2; a name without a number gives -1.
  portIndex_ = serial::ComPortNumber(port).value_or(0) - 1;
  description_ = PortDescription{port, serial::SystemPorts().Describe(port)};
}

// Defined here, where DeviceOpener is a complete type and can be deleted.
PortSelection::~PortSelection() = default;

serial::PortOpener& PortSelection::Opener() {
  if (device_) return *device_;
  return serial::SystemPorts();
}

OpenFailure PortSelection::Failure() const {
  // Reads the opener's latest error, so ask before another open replaces it.
  const serial::PortError error =
      device_ ? device_->LastError() : serial::SystemPorts().LastError();
  const std::string name = description_.port.empty() ? description_.device : description_.port;
  const serial::AdviceFor audience{.devicePath = device_ != nullptr, .console = true};
  return OpenFailure{error, serial::PortFailureAdvice(name, error, audience)};
}

std::string PortSelection::FailureLine() const {
  const OpenFailure failure = Failure();
  std::string line(kProgram);
  line += ": ";
  line += PortText(description_);
  line += ": " + failure.advice;
  if (!failure.error.osText.empty()) line += " [" + failure.error.osText + "]";
  return line;
}

}  // namespace cli
