// The simulator's end of the cable: the master side of a fresh pseudo-terminal pair (the PC
// opens the slave path), or a real serial device for a null-modem loopback between two ports.
// All I/O is non-blocking; the workers wait with poll() on Fd().
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "line_format.h"
#include "posix_terminal.h"
#include "serial_port.h"
#include "unique_fd.h"

namespace sim {

enum class IoStatus : std::uint8_t {
  Ok,          // count bytes moved (at least one)
  WouldBlock,  // nothing to read now, or the line cannot take more now
  Lost,        // the device reported an error or a hang-up
};

struct IoResult {
  IoStatus status = IoStatus::WouldBlock;
  std::size_t count = 0;
};

struct EndpointResult;

class Endpoint {
 public:
  // A new pseudo-terminal pair in raw mode. The simulator keeps a descriptor of the slave
  // open for the pair's whole life, so the master never reads EIO while no PC holds the
  // slave: poll() then simply blocks until the PC writes, with no retry timer.
  static EndpointResult OpenPseudoTerminal();

  // A serial device in raw mode at baud with format, no flow control, held exclusively: opened
  // and set up as the PC's port opens and sets up its own (serial::TerminalDescriptor,
  // serial::ComputeLineSettings), so any speed the PC offers works here too.
  static EndpointResult OpenDevice(const std::string& path, int baud, const LineFormat& format);

  Endpoint(Endpoint&&) noexcept = default;
  Endpoint& operator=(Endpoint&&) noexcept = default;

  int Fd() const { return fd_.Fd(); }
  // The path the PC opens: the slave of the pair, or the device path.
  const std::string& PeerPath() const { return peerPath_; }
  bool IsPseudoTerminal() const { return heldPeer_.Valid(); }

  // On a pseudo-terminal: drops the bytes written to the PC that it has not read yet, as a
  // real line loses what no receiver takes, and returns how many there were. 0 on a device,
  // whose receiver is at the far end.
  std::size_t DiscardUnreadByPeer();

  IoResult Read(std::span<std::uint8_t> buffer);
  IoResult Write(std::span<const std::uint8_t> data);

 private:
  Endpoint(serial::TerminalDescriptor fd, UniqueFd heldPeer, std::string peerPath);

  serial::TerminalDescriptor fd_;
  UniqueFd heldPeer_;
  std::string peerPath_;
};

struct EndpointResult {
  std::optional<Endpoint> endpoint;
  std::string error;  // why it did not open; empty on success
  serial::PortErrorKind kind = serial::PortErrorKind::None;  // and of what kind
};

}  // namespace sim
