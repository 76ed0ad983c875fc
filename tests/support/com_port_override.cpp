/*
 * Sets an override in the machine's port map on construction and clears the map's overrides,
 * whoever set them, on destruction.
 */
#include "com_port_override.h"

#include "system_ports.h"

namespace testsupport {

ComPortOverride::ComPortOverride(const std::string& device, int comNumber) {
  serial::SystemPorts().Map().SetOverride(comNumber, device);
}

ComPortOverride::~ComPortOverride() { serial::SystemPorts().Map().ClearOverrides(); }

}  // namespace testsupport
