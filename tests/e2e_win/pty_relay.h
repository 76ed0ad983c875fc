// Two pseudo-terminal pairs joined by their masters: what is written to one slave is read
// from the other, both ways, as if a null-modem cable ran between two serial ports. The
// relay holds a descriptor of each slave itself (raw), so its masters never see a hang-up
// while the programs under test open and close their ports.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace e2e {

class PtyRelay {
 public:
  static constexpr std::size_t kSides = 2;

  PtyRelay();  // check Ok() before use
  // Stops and joins the copying thread, then closes every descriptor.
  ~PtyRelay();
  PtyRelay(const PtyRelay&) = delete;
  PtyRelay& operator=(const PtyRelay&) = delete;

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // The slave path of side 0 or 1.
  const std::string& SlavePath(std::size_t side) const { return sides_[side].slavePath; }
  // Bytes carried from side to the other one so far.
  std::size_t Carried(std::size_t side) const { return sides_[side].carried.load(); }

 private:
  struct Side {
    int master = -1;
    int heldSlave = -1;
    std::string slavePath;
    std::atomic<std::size_t> carried{0};
  };

  void Run();
  // Moves what waits at from's master to to's master; false once from's master has failed.
  bool Carry(Side& from, Side& to);

  std::array<Side, kSides> sides_;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  std::string error_;
  std::thread thread_;
};

}  // namespace e2e
