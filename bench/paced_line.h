// The PC's direction of a serial line, for line-paced benchmarks. A pseudo-terminal does not
// pace anything, so the PC's bytes would reach the register at once: this relay sits between
// the PC's pseudo-terminal and the register simulator's and hands each byte from the PC on one
// character time after the one before, as a UART sends them. Bytes toward the PC pass at
// once; the simulator paces its own replies. Together the PC's frames and the replies take
// the line time they would take on a cable.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "line_format.h"

namespace bench {

class PacedLine {
 public:
  PacedLine() = default;
  ~PacedLine();
  PacedLine(const PacedLine&) = delete;
  PacedLine& operator=(const PacedLine&) = delete;

  // Opens the PC's pseudo-terminal, joins it to registerPath (the simulator's end) and starts
  // the relay thread. False, with the reason in error, when something does not open.
  bool Start(const std::string& registerPath, int baud, const sim::LineFormat& format,
             std::string& error);
  void Stop();

  // The device the PC opens.
  const std::string& PcPath() const { return pcPath_; }

 private:
  void Run();
  void CloseAll();

  int pcMaster_ = -1;
  int pcSlaveHeld_ = -1;  // keeps the master from reading a hang-up while the PC is away
  int register_ = -1;
  std::string pcPath_;
  std::chrono::nanoseconds characterTime_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace bench
