// The PC's end of a pseudo-terminal in the tests: opens the slave path raw and reads with
// deadlines (poll), never by sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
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
  // Opens path raw and non-blocking; empty when it does not open.
  static std::optional<PcPort> Open(const std::string& path);
  // Wraps a descriptor that this port then owns.
  explicit PcPort(int fd) : fd_(fd) {}
  PcPort(PcPort&& other) noexcept;
  PcPort& operator=(PcPort&& other) noexcept;
  PcPort(const PcPort&) = delete;
  ~PcPort();

  int Fd() const { return fd_; }
  // Writes every byte (one call each when oneByteCalls, as the link test does); false if the
  // line did not take them within a second.
  bool Write(std::span<const std::uint8_t> bytes, bool oneByteCalls = false);
  // Reads until count bytes have arrived or timeout has passed since the call.
  TimedBytes ReadUpTo(std::size_t count, std::chrono::milliseconds timeout);
  // Waits until bytes wait to be read, without reading them; false on time-out.
  bool WaitReadable(std::chrono::milliseconds timeout) const;
  // Reads until no byte has come for quiet, or until limit has passed since the call.
  TimedBytes ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

 private:
  int fd_ = -1;
};

}  // namespace simtest
