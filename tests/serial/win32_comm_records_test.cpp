// The layer's records as the Windows comm functions take them.
#include "win32_comm_records.h"

#include <gtest/gtest.h>

#include <string_view>

#include "port_limits.h"

namespace {

// A Windows record with every switch away from what a raw line needs, so that any switch
// left alone shows.
::DCB Cluttered() {
  ::DCB native{};
  native.DCBlength = sizeof native;
  native.BaudRate = 1200;
  native.ByteSize = 7;
  native.Parity = ODDPARITY;
  native.StopBits = ONE5STOPBITS;
  native.fBinary = FALSE;
  // Only a row without parity expects this switch off, so the NOPARITY row is the one that shows
  // it being left alone.
  native.fParity = TRUE;
  native.fOutxCtsFlow = TRUE;
  native.fOutxDsrFlow = TRUE;
  native.fDtrControl = DTR_CONTROL_HANDSHAKE;
  native.fDsrSensitivity = TRUE;
  native.fTXContinueOnXoff = FALSE;
  native.fOutX = TRUE;
  native.fInX = TRUE;
  native.fErrorChar = TRUE;
  native.fNull = TRUE;
  native.fRtsControl = RTS_CONTROL_TOGGLE;
  native.fAbortOnError = TRUE;
  // Unlike the switches, these two characters must survive the copy unchanged.
  native.XonChar = 0x11;
  native.XoffChar = 0x13;
  return native;
}

// The switches in the Windows DCB are bit-fields, which a pointer or a plain reference cannot
// name, so their values are copied here next to a name for the failure message.
struct Switch {
  std::string_view name;
  DWORD value;
};

struct LineCase {
  std::string_view mode;
  DWORD speed;
  BYTE dataBits;
  BYTE parity;
  BYTE stopBits;
};

// The mode strings give speed, parity letter, data bits and stop bits, with or without a port
// prefix. Some rows share a value with Cluttered(), such as 7 data bits or odd parity; the other
// rows are the ones that prove those fields are written.
constexpr LineCase kLineCases[] = {
    {"COM1:38400,N,8,2", 38400, 8, NOPARITY, TWOSTOPBITS},
    {"COM1:4800,E,8,2", 4800, 8, EVENPARITY, TWOSTOPBITS},
    {"9600,O,7,1", 9600, 7, ODDPARITY, ONESTOPBIT},
    {"110,M,5,1.5", 110, 5, MARKPARITY, ONE5STOPBITS},
    {"256000,S,6,1", 256000, 6, SPACEPARITY, ONESTOPBIT},
};

TEST(CopyToWindowsDcb, GivesTheLineAndARawPortWhateverThePortHadBefore) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.mode);
    serial::DCB record;
    // This is the layer's own parser, not the Windows function of that name. It must succeed
    // first, or the checks below would compare against a record that was not filled from the mode.
    ASSERT_TRUE(serial::BuildCommDCB(c.mode, record));
    ::DCB native = Cluttered();
    serial::CopyToWindowsDcb(record, native);
    EXPECT_EQ(native.DCBlength, sizeof native);
    EXPECT_EQ(native.BaudRate, c.speed);
    EXPECT_EQ(native.ByteSize, c.dataBits);
    EXPECT_EQ(native.Parity, c.parity);
    EXPECT_EQ(native.StopBits, c.stopBits);
    // Parity checking is on for each parity mode except none: E expects 1 and N expects 0.
    EXPECT_EQ(native.fParity, c.parity != NOPARITY);
    // This field and the RTS one hold a mode, not an on/off flag, so the exact value is compared;
    // handshake or toggle would also be nonzero.
    EXPECT_EQ(native.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
    EXPECT_EQ(native.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
    EXPECT_TRUE(native.fBinary);
    EXPECT_TRUE(native.fTXContinueOnXoff);
    const Switch switchesOff[] = {{"fOutxCtsFlow", native.fOutxCtsFlow},
                                  {"fOutxDsrFlow", native.fOutxDsrFlow},
                                  {"fDsrSensitivity", native.fDsrSensitivity},
                                  {"fOutX", native.fOutX},
                                  {"fInX", native.fInX},
                                  {"fErrorChar", native.fErrorChar},
                                  {"fNull", native.fNull},
                                  {"fAbortOnError", native.fAbortOnError}};
    for (const auto& [name, value] : switchesOff) {
      EXPECT_EQ(value, 0u) << name;
    }
    EXPECT_EQ(native.XonChar, 0x11);  // the port's own
    EXPECT_EQ(native.XoffChar, 0x13);
  }
}

// The values 1, 2, 150 and 300 all differ, so swapped fields would show. The caller's constant of
// 300 keeps the whole guard out: the multiplier stays 0 and is not filled in with the guard's 7.
TEST(ToWindowsTimeouts, CopiesTheReadValuesAndTheCallersWriteTimeOut) {
  const serial::COMMTIMEOUTS timeouts{.ReadIntervalTimeout = 1,
                                      .ReadTotalTimeoutMultiplier = 2,
                                      .ReadTotalTimeoutConstant = 150,
                                      .WriteTotalTimeoutMultiplier = 0,
                                      .WriteTotalTimeoutConstant = 300};
  const ::COMMTIMEOUTS native = serial::ToWindowsTimeouts(timeouts, {7, 2000});
  EXPECT_EQ(native.ReadIntervalTimeout, 1u);
  EXPECT_EQ(native.ReadTotalTimeoutMultiplier, 2u);
  EXPECT_EQ(native.ReadTotalTimeoutConstant, 150u);
  EXPECT_EQ(native.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(native.WriteTotalTimeoutConstant, 300u);
}

// To Windows, zero in both write fields means no time-out at all, so a stalled write could block
// for good. The guard replaces both fields: 100 bytes would get 100 * 7 + 2000 = 2700 ms.
TEST(ToWindowsTimeouts, NoWriteTimeOutBecomesTheGuard) {
  const serial::COMMTIMEOUTS timeouts{.ReadTotalTimeoutConstant = 150};
  const ::COMMTIMEOUTS native = serial::ToWindowsTimeouts(timeouts, {7, 2000});
  EXPECT_EQ(native.ReadTotalTimeoutConstant, 150u);
  EXPECT_EQ(native.WriteTotalTimeoutMultiplier, 7u);
  EXPECT_EQ(native.WriteTotalTimeoutConstant, 2000u);
}

struct GuardCase {
  std::string_view mode;
  // Windows takes whole milliseconds here. Rounding down would give 0 at 38400 and too little at
  // 4800, where 12 bits * 1000 / 4800 = 2.5 ms has to become 3.
  DWORD perByteMs;  // one character's time at the speed, rounded up
};

constexpr GuardCase kGuardCases[] = {
    {"38400,N,8,2", 1},   // 11 bits: 0.29 ms
    {"4800,E,8,2", 3},    // 12 bits: 2.5 ms
    {"110,E,8,2", 110},   // 12 bits: 109.1 ms
    {"256000,N,8,1", 1},  // 10 bits: 0.04 ms
};

// The constant is read from kWriteStallGuard, so changing the limit does not break the test. The
// last check passes a record without a speed, from which no byte time can be worked out; it must
// get the 110 ms of the "110,E,8,2" row.
TEST(WriteGuardFor, IsTheStallGuardOnTopOfEachBytesTransmitTime) {
  const auto guardMs = static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(serial::kWriteStallGuard).count());
  for (const GuardCase& c : kGuardCases) {
    SCOPED_TRACE(c.mode);
    serial::DCB record;
    ASSERT_TRUE(serial::BuildCommDCB(c.mode, record));
    const serial::WriteGuard guard = serial::WriteGuardFor(record);
    EXPECT_EQ(guard.perByteMs, c.perByteMs);
    EXPECT_EQ(guard.constantMs, guardMs);
  }
  // Before any line is set: the slowest line the tool offers.
  EXPECT_EQ(serial::WriteGuardFor(serial::DCB{}).perByteMs, 110u);
}

}  // namespace
