// A register at the far end of a line paced at a given speed: the simulator paces its replies
// and the relay the PC's bytes, so that a poll takes the line time it takes on a cable.
#pragma once

#include <memory>
#include <string>

#include "paced_line.h"
#include "polled_line.h"
#include "register_simulator.h"

namespace bench {

class PacedRegister final : public PolledLine {
 public:
  explicit PacedRegister(int baud) : baud_(baud) {}
  ~PacedRegister() override { Stop(); }

  bool Start(std::string& error);
  void Stop();

  const std::string& Path() const override { return line_.PcPath(); }
  int Baud() const { return baud_; }
  // Polls a second that the line allows: every byte of a poll takes one character time.
  double LineAllows() const;

  std::size_t Requests() const override;
  std::size_t Closings() const override;
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const override;

 private:
  int baud_;
  std::unique_ptr<sim::RegisterSimulator> simulator_;
  PacedLine line_;
};

}  // namespace bench
