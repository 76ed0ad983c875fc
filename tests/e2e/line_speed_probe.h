// The line speed of a terminal as the kernel holds it, read with TCGETS2: on a pseudo-terminal
// the master reads back what the program set on the slave.
#pragma once

#include <cstdint>
#include <optional>

namespace e2e {

// The output speed in bit/s, or nothing when the descriptor is no terminal.
std::optional<std::uint32_t> ReadLineSpeed(int fd);

// A descriptor of its own on a terminal, only to read the speed back while another part of
// the test (the simulator) owns the first one; closed with the object.
class LineSpeedProbe {
 public:
  explicit LineSpeedProbe(int fd);
  ~LineSpeedProbe();
  LineSpeedProbe(const LineSpeedProbe&) = delete;
  LineSpeedProbe& operator=(const LineSpeedProbe&) = delete;

  bool Ok() const { return fd_ >= 0; }
  std::optional<std::uint32_t> Speed() const { return ReadLineSpeed(fd_); }

 private:
  int fd_ = -1;
};

}  // namespace e2e
