// The scale adapter test without a window: serves the register's weight requests pass by pass
// with the window's protocol calls, and counts the watchdog periods without a request.
#pragma once

#include <chrono>
#include <string>

#include "run_control.h"
#include "run_report.h"
#include "scale_protocol.h"

namespace cli {

struct ScaleRunSettings {
  std::string weight = "000,000";
  std::chrono::milliseconds watchdog{0};  // 0: the watchdog never fires
  bool keepFrames = false;
  RunLimit limit;  // count: requests, answered or not
};

// Runs passes on port (opened with OpenScalePort, with its request buffer) until the limit or
// a stop, then closes it with CloseScalePort. Every byte that begins a request and every
// answer start the watchdog's count afresh; a whole interval without one is a silence.
void RunScale(scalewire::TScalePort& port, scalewire::TRequestBuffer& requestBuffer,
              const ScaleRunSettings& settings, RunControl& control, RunObserver& observer,
              ScaleReport& report);

}  // namespace cli
