// A fresh line for a simulator under test: the simulator's endpoint and the PC's end of it.
// On Linux a pseudo-terminal pair; on Windows under Wine COM12, which line-bridge maps to a
// pseudo-terminal whose master it carries to the test.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "endpoint.h"
#include "line_format.h"
#include "pc_port.h"

namespace simtest {

struct SimulatorLine {
  std::optional<sim::Endpoint> endpoint;
  std::unique_ptr<PcPort> pc;
  std::string error;  // why the line is not there; empty when it is
};

// A device is set to baud and format; a pseudo-terminal takes neither.
SimulatorLine OpenSimulatorLine(int baud, const sim::LineFormat& format);

}  // namespace simtest
