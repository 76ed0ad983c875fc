/*
 * Fills the Windows comm structures from the layer's records, member by member. The enumerations
 * are cast straight across, which is valid only while the compile-time checks below hold.
 * WriteGuardFor() derives a write limit from the line settings, and ToWindowsTimeouts() uses it
 * when the caller set none, so a guard fits only the speed and character format it was computed
 * from.
 */
#include "win32_comm_records.h"

#include "line_record.h"
#include "port_limits.h"

namespace serial {

// The layer's enumerations carry the Windows values, so a cast is the whole mapping.
static_assert(static_cast<int>(ParityMode::None) == NOPARITY);
// An enumerator that is reordered or renumbered stops the build here, instead of sending the
// driver a different setting.
static_assert(static_cast<int>(ParityMode::Odd) == ODDPARITY);
static_assert(static_cast<int>(ParityMode::Even) == EVENPARITY);
static_assert(static_cast<int>(ParityMode::Mark) == MARKPARITY);
static_assert(static_cast<int>(ParityMode::Space) == SPACEPARITY);
static_assert(static_cast<int>(StopBitsMode::One) == ONESTOPBIT);
static_assert(static_cast<int>(StopBitsMode::OnePointFive) == ONE5STOPBITS);
static_assert(static_cast<int>(StopBitsMode::Two) == TWOSTOPBITS);
static_assert(static_cast<int>(DtrControl::Disable) == DTR_CONTROL_DISABLE);
static_assert(static_cast<int>(DtrControl::Enable) == DTR_CONTROL_ENABLE);
static_assert(static_cast<int>(DtrControl::Handshake) == DTR_CONTROL_HANDSHAKE);
static_assert(static_cast<int>(RtsControl::Disable) == RTS_CONTROL_DISABLE);
static_assert(static_cast<int>(RtsControl::Enable) == RTS_CONTROL_ENABLE);
static_assert(static_cast<int>(RtsControl::Handshake) == RTS_CONTROL_HANDSHAKE);
static_assert(static_cast<int>(RtsControl::Toggle) == RTS_CONTROL_TOGGLE);
static_assert(static_cast<int>(CommFunction::SetRts) == SETRTS);
static_assert(static_cast<int>(CommFunction::ClrRts) == CLRRTS);
static_assert(static_cast<int>(CommFunction::SetDtr) == SETDTR);
static_assert(static_cast<int>(CommFunction::ClrDtr) == CLRDTR);

void CopyToWindowsDcb(const DCB& record, ::DCB& native) {
  native.DCBlength = sizeof native;
  native.BaudRate = record.BaudRate;
  native.ByteSize = record.ByteSize;
  native.Parity = static_cast<BYTE>(record.Parity);
  native.StopBits = static_cast<BYTE>(record.StopBits);
  native.fDtrControl = static_cast<DWORD>(record.fDtrControl);
  native.fRtsControl = static_cast<DWORD>(record.fRtsControl);
  native.fOutX = record.fOutX;
  native.fInX = record.fInX;
  native.fOutxCtsFlow = record.fOutxCtsFlow;
  native.fOutxDsrFlow = record.fOutxDsrFlow;
  native.fBinary = TRUE;
  native.fParity = record.Parity != ParityMode::None;
  // With TRUE the driver would discard bytes that arrive while DSR is low.
  native.fDsrSensitivity = FALSE;
  // Matters only with fInX: sending goes on after the driver has sent XOFF for its own full input
  // buffer.
  native.fTXContinueOnXoff = TRUE;
  native.fErrorChar = FALSE;
  native.fNull = FALSE;
  // With TRUE a line error would end pending reads and writes, and further ones would fail until
  // ClearCommError() is called.
  native.fAbortOnError = FALSE;
}

// At 9600 bit/s a 10-bit character takes 1.04 ms, which rounds up to 2 ms per byte. At 115200 it
// takes 0.09 ms; rounding down would give 0 and leave long writes with the constant alone.
WriteGuard WriteGuardFor(const DCB& record) {
  // One byte's transmit time, rounded up to whole milliseconds by TransmitTime().
  return {static_cast<DWORD>(TransmitTime(record, 1).count()),
          static_cast<DWORD>(std::chrono::milliseconds{kWriteStallGuard}.count())};
}

::COMMTIMEOUTS ToWindowsTimeouts(const COMMTIMEOUTS& timeouts, WriteGuard guard) {
  ::COMMTIMEOUTS native{};
  native.ReadIntervalTimeout = timeouts.ReadIntervalTimeout;
  native.ReadTotalTimeoutMultiplier = timeouts.ReadTotalTimeoutMultiplier;
  native.ReadTotalTimeoutConstant = timeouts.ReadTotalTimeoutConstant;
  native.WriteTotalTimeoutMultiplier = timeouts.WriteTotalTimeoutMultiplier;
  native.WriteTotalTimeoutConstant = timeouts.WriteTotalTimeoutConstant;
  // Windows takes two zeros as "wait without limit". One non-zero member is already a time-out of
  // the caller's, so multiplier 0 with constant 500 passes through unchanged.
  if (timeouts.WriteTotalTimeoutMultiplier == 0 && timeouts.WriteTotalTimeoutConstant == 0) {
    native.WriteTotalTimeoutMultiplier = guard.perByteMs;
    native.WriteTotalTimeoutConstant = guard.constantMs;
  }
  return native;
}

}  // namespace serial
