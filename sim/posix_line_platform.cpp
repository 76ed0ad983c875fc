#include "line_platform.h"

namespace sim {

bool PseudoTerminalsExist() { return true; }

std::string_view UsageLine() { return "usage: ecr-sim ROLE [options] (--pty | --device PATH)\n"; }

std::string_view LineUsage() {
  return "  --pty            open a pseudo-terminal pair; the slave path is the first line\n"
         "                   printed\n"
         "  --device PATH    use a serial device (null-modem cable to the PC's port)\n";
}

std::string_view EndOfRunUsage() {
  return "A summary goes to stdout at the end, on SIGINT and on SIGTERM.\n";
}

}  // namespace sim
