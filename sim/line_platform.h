// What the command line offers depends on the platform: POSIX has pseudo-terminals and ends
// a run on signals, Windows has COM ports and ends a run on Ctrl+C.
#pragma once

#include <string_view>

namespace sim {

bool PseudoTerminalsExist();

// The usage text's first line, its lines on the line itself (--pty, --device) and its line
// on how a run ends.
std::string_view UsageLine();
std::string_view LineUsage();
std::string_view EndOfRunUsage();

}  // namespace sim
