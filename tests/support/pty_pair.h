// A pseudo-terminal pair for tests that talk to a serial port: the code under test opens
// the slave path, the test plays the device on the master.
//
// The slave is not held open by the pair, so only the code under test opens it. While
// nothing holds the slave, the kernel answers reads on the master with EIO; ReadFromMaster()
// takes that as "nothing yet". Bytes written to the master before the slave is opened wait
// in the slave's input queue. The slave starts with the kernel's default (cooked) settings:
// configuring the line is the job of the code under test.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

class PtyPair {
 public:
  PtyPair();  // check Ok() before use
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ok() const { return master_ >= 0 && !slavePath_.empty(); }
  // Why the pair could not be opened, or empty.
  const std::string& Error() const { return error_; }

  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }  // -1 after CloseMaster()

  // Writes every byte to the master; false if the master is closed or the bytes could not
  // be taken within kMasterWriteGuard.
  bool WriteToMaster(std::span<const std::uint8_t> bytes);
  // The bytes that arrive at the master within timeout, at most maxBytes; returns early once
  // maxBytes have arrived.
  std::vector<std::uint8_t> ReadFromMaster(std::size_t maxBytes, std::chrono::milliseconds timeout);
  // Closes the master: to the slave's holder the device has vanished.
  void CloseMaster();

  // The slave's line speed in bit/s (read with TCGETS2 through the master), or nullopt.
  std::optional<std::uint32_t> LineSpeed() const;

  static constexpr auto kMasterWriteGuard = std::chrono::seconds{1};
  // Pause between reads while nothing holds the slave open (the master reports EIO then).
  static constexpr auto kNoSlavePause = std::chrono::milliseconds{5};

 private:
  int master_ = -1;
  std::string slavePath_;
  std::string error_;
};

}  // namespace testsupport
