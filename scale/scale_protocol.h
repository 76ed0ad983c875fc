// The scale protocol: the PC plays an electronic scale and answers each weight request of the
// cash register with the control weight.
//
// Framing is by position alone: the first byte of a pass is position 0 of a request, and the
// request buffer keeps its bytes from pass to pass within a run. Nothing throws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "com_port.h"
#include "serial_port.h"

namespace scalewire {

enum class TScalePassOutcome { NoRequest, Answered, BadRequest, ReadFailed };

using TRequestBuffer = std::array<std::uint8_t, 100>;  // belongs to one run

// The scale test window's port state; the records outlive a run and are rewritten at each open.
struct TScalePort {
  serial::PortHandle Handle;
  serial::COMMTIMEOUTS Timeouts;
  serial::DCB Dcb;
};

// Opens COM<1 + portIndex> through opener at 4800 bit/s, even parity, 8 data bits, 2 stop
// bits with DTR enabled (serial::OpenComPort), and sets requestBuffer to 01..09 followed by
// zeros. False when the port does not open: then no port is held, requestBuffer is left
// alone, and the reason is left in the opener.
bool OpenScalePort(serial::PortOpener& opener, TScalePort& port, int portIndex,
                   TRequestBuffer& requestBuffer);

// One pass of the run loop: waits up to one read time-out for a request's first byte, calls
// OnFirstByte, reads the other seven, and answers a recognised request with the weight reply
// (six bytes, then eleven, in two writes).
TScalePassOutcome ServeScalePass(serial::Port& port, TRequestBuffer& requestBuffer,
                                 std::string_view weightText,
                                 const std::function<void()>& OnFirstByte);

// Closes the port; nothing is written or signalled before.
void CloseScalePort(TScalePort& port);

// The reply's weight field: weightText without its fourth character (the comma of "000,000"),
// reversed, at most six bytes, padded with zero bytes.
std::array<std::uint8_t, 6> BuildWeightField(std::string_view weightText);

}  // namespace scalewire
