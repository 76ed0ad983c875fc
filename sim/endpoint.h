// The simulator's end of the cable: the master side of a fresh pseudo-terminal pair (the PC
// opens the slave path; POSIX only), or a serial device for a null-modem loopback between two
// ports (a terminal device on POSIX, a COM port through the Windows comm functions). Reads and
// writes never wait; the workers wait with Wait(), which is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "line_format.h"
#include "line_timing.h"
#include "serial_port.h"
#include "wake_event.h"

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
  // slave: a wait then simply blocks until the PC writes, with no retry timer. Fails on
  // Windows, which has no pseudo-terminals.
  static EndpointResult OpenPseudoTerminal();

  // A serial device in raw mode at baud with format, no flow control, held exclusively: opened
  // and set up through the serial layer as the PC's port is, so any speed the PC offers works
  // here too. On Windows path is a port name: "COM5", "COM12" or "\\.\COM12".
  static EndpointResult OpenDevice(const std::string& path, int baud, const LineFormat& format);

  Endpoint(Endpoint&&) noexcept;
  Endpoint& operator=(Endpoint&&) noexcept;
  ~Endpoint();

  // POSIX only: the descriptor of the simulator's end, for tests that look at the line.
  int Fd() const;
  // The path the PC opens: the slave of the pair, or the device path.
  const std::string& PeerPath() const { return peerPath_; }
  bool IsPseudoTerminal() const;

  // On a pseudo-terminal: drops the bytes written to the PC that it has not read yet, as a
  // real line loses what no receiver takes, and returns how many there were. 0 on a device,
  // whose receiver is at the far end.
  std::size_t DiscardUnreadByPeer();

  IoResult Read(std::span<std::uint8_t> buffer);
  IoResult Write(std::span<const std::uint8_t> data);

  // Waits until the line is readable (or writable, when asked), wake is signalled or the
  // deadline passes, whichever comes first; never longer than kLongestWait.
  LineEvents Wait(bool wantWritable, const WakeEvent& wake, Clock::time_point deadline);
  // Waits for the line alone to become readable, until the deadline.
  bool WaitReadable(Clock::time_point deadline);

 private:
  struct Line;  // the platform's handle on the line
  Endpoint(std::unique_ptr<Line> line, std::string peerPath);

  std::unique_ptr<Line> line_;
  std::string peerPath_;
};

struct EndpointResult {
  std::optional<Endpoint> endpoint;
  std::string error;  // why it did not open; empty on success
  serial::PortErrorKind kind = serial::PortErrorKind::None;  // and of what kind
};

// The device-control record for a line at baud with format (the speed 0 when baud is not
// positive), as both platforms' devices and the pseudo-terminal are set up with it.
serial::DCB DeviceControlFor(int baud, const LineFormat& format);

}  // namespace sim
