// The layer's device-control and time-out records as the Windows comm functions take them.
// Only the Windows backend includes this header (it needs <windows.h>).
#pragma once

#include <windows.h>
// <windows.h> maps this name to BuildCommDCBA; beside it, it names the layer's own parser.
#undef BuildCommDCB

#include "serial_port.h"

namespace serial {

// Copies the record into a Windows DCB read from the port with GetCommState: speed, data
// bits, parity, stop bits, the DTR and RTS modes and the four flow-control switches. The
// other switches are set for a raw line: binary mode, parity checked when there is parity,
// no byte replaced or dropped (fErrorChar, fNull), no abort on errors, no DSR sensitivity.
// The XON/XOFF characters and limits stay as the port had them.
void CopyToWindowsDcb(const DCB& record, ::DCB& native);

// The write time-out that stands in for "no write time-out": the transmit time of the bytes
// plus a fixed guard, so that a port that takes nothing gives up instead of blocking the
// caller for good, while a long write that moves on its line is never cut short.
struct WriteGuard {
  DWORD perByteMs = 0;
  DWORD constantMs = 0;
};

// The guard for a line at the record's speed (see kWriteStallGuard).
WriteGuard WriteGuardFor(const DCB& record);

// The same five values; when the caller gives no write time-out (both write members 0), the
// write members are the guard's.
::COMMTIMEOUTS ToWindowsTimeouts(const COMMTIMEOUTS& timeouts, WriteGuard guard);

}  // namespace serial
