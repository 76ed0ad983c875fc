// The simulator's end on Windows: a COM port through the serial layer's comm functions. A
// Windows port offers no poll(): a wait is one read of a single byte under a total time-out
// (which returns as that byte arrives), the rest of what waits is taken by a read that
// returns at once, and the bytes are held here for the next Read().
#include <algorithm>
#include <array>
#include <utility>

#include "comm_timeouts.h"
#include "endpoint.h"
#include "system_ports.h"

namespace sim {

namespace {

constexpr std::size_t kHeldCapacity = 512;
constexpr std::size_t kDriverQueue = 4096;
// A read cannot be woken, so a wait never outlasts this: Stop() is seen within it.
constexpr auto kLongestBlockingRead = std::chrono::milliseconds{50};
// Writes block inside the driver; a line that took less than was due is asked again after
// this.
constexpr auto kWritableRetry = std::chrono::milliseconds{1};

// ReadIntervalTimeout MAXDWORD with both totals 0: take what has arrived, possibly nothing.
constexpr serial::COMMTIMEOUTS kReturnAtOnce{serial::kMaxTimeout, 0, 0, 0, 0};

serial::COMMTIMEOUTS FirstByteWithin(std::chrono::milliseconds limit) {
  return serial::COMMTIMEOUTS{0, 0, static_cast<std::uint32_t>(limit.count()), 0, 0};
}

// Rounded up, so that a wait never ends before its deadline; never negative.
std::chrono::milliseconds MillisecondsUntil(Clock::time_point deadline) {
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds{0});
}

EndpointResult Failure(std::string error, serial::PortErrorKind kind) {
  return {std::nullopt, std::move(error), kind};
}

}  // namespace

struct Endpoint::Line {
  std::unique_ptr<serial::Port> port;
  serial::COMMTIMEOUTS applied{};
  std::array<std::uint8_t, kHeldCapacity> held{};
  std::size_t heldBegin = 0;
  std::size_t heldEnd = 0;
  bool lost = false;  // a read failed: the next Read() reports it

  bool Holding() const { return heldBegin < heldEnd; }

  void Use(const serial::COMMTIMEOUTS& timeouts) {
    if (applied != timeouts) {
      port->SetTimeouts(timeouts);
      applied = timeouts;
    }
  }

  // Waits up to left for a first byte, then takes at once what came with it; with no time
  // left, takes only what is already there.
  void Await(std::chrono::milliseconds left) {
    const bool waitForFirst = left.count() > 0;
    if (!waitForFirst || (Fill(FirstByteWithin(left), 1) && Holding())) {
      Fill(kReturnAtOnce, kHeldCapacity);
    }
  }

  // Reads into the held bytes under timeouts; false when the device failed.
  bool Fill(const serial::COMMTIMEOUTS& timeouts, std::size_t most) {
    Use(timeouts);
    if (!Holding()) {
      heldBegin = heldEnd = 0;
    }
    const std::size_t room = std::min(most, held.size() - heldEnd);
    if (room == 0) {
      return true;
    }
    const serial::ReadResult got = port->Read(std::span(held).subspan(heldEnd, room));
    heldEnd += got.count;
    if (!got.ok) {
      lost = true;
    }
    return got.ok;
  }
};

Endpoint::Endpoint(std::unique_ptr<Line> line, std::string peerPath)
    : line_(std::move(line)), peerPath_(std::move(peerPath)) {}
Endpoint::Endpoint(Endpoint&&) noexcept = default;
Endpoint& Endpoint::operator=(Endpoint&&) noexcept = default;
Endpoint::~Endpoint() = default;

EndpointResult Endpoint::OpenPseudoTerminal() {
  return Failure("Windows has no pseudo-terminals: use a COM port", serial::PortErrorKind::Other);
}

EndpointResult Endpoint::OpenDevice(const std::string& path, int baud, const LineFormat& format) {
  serial::DCB dcb = DeviceControlFor(baud, format);
  if (dcb.BaudRate == 0) {
    return Failure("speed " + std::to_string(baud) + " has no line setting",
                   serial::PortErrorKind::UnsupportedSetting);
  }
  // Modem lines up, as a register's adapter holds them; a null-modem cable may carry them to
  // the PC's DSR and CTS.
  dcb.fDtrControl = serial::DtrControl::Enable;
  dcb.fRtsControl = serial::RtsControl::Enable;
  serial::PortError error;
  std::unique_ptr<serial::Port> port = serial::OpenDevicePath(path, error);
  if (!port) {
    return Failure(error.osText, error.kind);
  }
  port->SetQueueSizes(kDriverQueue, kDriverQueue);
  if (!port->SetState(dcb)) {
    const serial::PortError refused = port->LastError();
    return Failure(refused.osText, serial::PortErrorKind::UnsupportedSetting);
  }
  auto line = std::make_unique<Line>();
  line->port = std::move(port);
  line->port->SetTimeouts(kReturnAtOnce);
  line->applied = kReturnAtOnce;
  return {Endpoint(std::move(line), path), {}, {}};
}

bool Endpoint::IsPseudoTerminal() const { return false; }

std::size_t Endpoint::DiscardUnreadByPeer() { return 0; }

IoResult Endpoint::Read(std::span<std::uint8_t> buffer) {
  Line& line = *line_;
  if (!line.Holding() && !line.lost) {
    line.Fill(kReturnAtOnce, buffer.size());
  }
  if (line.Holding()) {
    const std::size_t count = std::min(buffer.size(), line.heldEnd - line.heldBegin);
    std::copy_n(line.held.begin() + static_cast<std::ptrdiff_t>(line.heldBegin), count,
                buffer.begin());
    line.heldBegin += count;
    return {IoStatus::Ok, count};
  }
  if (line.lost) {
    // Reported once; the next wait asks the device again.
    line.lost = false;
    return {IoStatus::Lost, 0};
  }
  return {IoStatus::WouldBlock, 0};
}

IoResult Endpoint::Write(std::span<const std::uint8_t> data) {
  const serial::WriteResult put = line_->port->Write(data);
  if (put.count > 0) {
    return {IoStatus::Ok, put.count};
  }
  if (!put.ok && line_->port->DeviceGone()) {
    return {IoStatus::Lost, 0};
  }
  return {IoStatus::WouldBlock, 0};
}

LineEvents Endpoint::Wait(bool wantWritable, const WakeEvent& wake, Clock::time_point deadline) {
  Line& line = *line_;
  LineEvents events;
  if (line.Holding() || line.lost) {
    events.readable = true;
    return events;
  }
  if (wake.Signalled()) {
    events.woken = true;
    return events;
  }
  line.Await(
      std::min(MillisecondsUntil(deadline), wantWritable ? kWritableRetry : kLongestBlockingRead));
  events.readable = line.Holding() || line.lost;
  events.writable = wantWritable;
  events.woken = wake.Signalled();
  return events;
}

bool Endpoint::WaitReadable(Clock::time_point deadline) {
  Line& line = *line_;
  // Bounded: each pass waits at least a millisecond or ends the loop.
  while (!line.Holding() && !line.lost && Clock::now() < deadline) {
    line.Await(std::min(MillisecondsUntil(deadline), kLongestBlockingRead));
  }
  return line.Holding();
}

}  // namespace sim
