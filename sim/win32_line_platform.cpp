/*
 * Tells the simulator that pseudo-terminals do not exist on Windows and supplies its usage texts,
 * which therefore name only a COM port as the line.
 */
#include "line_platform.h"

namespace sim {

bool PseudoTerminalsExist() { return false; }

std::string_view UsageLine() { return "usage: ecr-sim ROLE [options] --device COMn\n"; }

std::string_view LineUsage() {
  return "  --device COMn    use a serial port (null-modem cable to the PC's port): COM5,\n"
         "                   COM12 or \\\\.\\COM12\n";
}

std::string_view EndOfRunUsage() {
  return "A summary goes to stdout at the end, on Ctrl+C and on Ctrl+Break.\n";
}

}  // namespace sim
