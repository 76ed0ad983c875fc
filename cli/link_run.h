// The link test without a window: polls at the rate of the window's rate table until the
// limit or a stop, then the closing sequence, with the same protocol calls as the window.
#pragma once

#include <cstdint>

#include "com_port.h"
#include "run_control.h"
#include "run_report.h"

namespace cli {

struct LinkRunSettings {
  int registerNumber = 1;
  std::uint32_t lineSpeed = 0;  // as the port was set up, for the poll's time bound
  int rateItem = 0;             // index into the rate table
  bool keepFrames = false;      // for the trace
  RunLimit limit;
};

// Polls on port (opened with OpenLinkPort) and closes it with CloseLinkPort; port is null
// afterwards. Counts into report.counters as the window does, and records the period and the
// reply times. The first poll falls due one interval after the call.
void RunLink(serial::PortHandle& port, const LinkRunSettings& settings, RunControl& control,
             RunObserver& observer, LinkReport& report);

}  // namespace cli
