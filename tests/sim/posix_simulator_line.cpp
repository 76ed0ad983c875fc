/*
 * Builds the tests' line from a pseudo-terminal, which needs neither speed nor format; the
 * endpoint is handed over only once the slave is open, so a failure leaves it empty.
 */
#include "posix_pc_port.h"
#include "simulator_line.h"

namespace simtest {

SimulatorLine OpenSimulatorLine(int, const sim::LineFormat&) {
  SimulatorLine line;
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  if (!opened.endpoint) {
    line.error = opened.error;
    return line;
  }
  line.pc = OpenPcPort(opened.endpoint->PeerPath());
  if (!line.pc) {
    line.error = "the slave " + opened.endpoint->PeerPath() + " did not open";
    return line;
  }
  line.endpoint = std::move(opened.endpoint);
  return line;
}

}  // namespace simtest
