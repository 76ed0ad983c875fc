// The PC's end of the simulator's line in the tests: on Linux the slave of the simulator's
// pseudo-terminal, on Windows under Wine the device end that line-bridge holds for the port
// the simulator opens. Reads wait with deadlines, never by sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace simtest {

using TestClock = std::chrono::steady_clock;

struct TimedBytes {
  std::vector<std::uint8_t> bytes;
  std::vector<TestClock::time_point> arrivals;  // one per byte: when the read returned it
};

class PcPort {
 public:
  virtual ~PcPort() = default;

  // Writes every byte (one call each when oneByteCalls, as the link test does); false if the
  // line did not take them within a second.
  virtual bool Write(std::span<const std::uint8_t> bytes, bool oneByteCalls = false) = 0;
  // Reads until count bytes have arrived or timeout has passed since the call.
  virtual TimedBytes ReadUpTo(std::size_t count, std::chrono::milliseconds timeout) = 0;
  // Waits until bytes wait to be read, without taking them from the next read; false on
  // time-out.
  virtual bool WaitReadable(std::chrono::milliseconds timeout) = 0;
  // Reads until no byte has come for quiet, or until limit has passed since the call.
  virtual TimedBytes ReadUntilQuiet(std::chrono::milliseconds quiet,
                                    std::chrono::milliseconds limit) = 0;
};

}  // namespace simtest
