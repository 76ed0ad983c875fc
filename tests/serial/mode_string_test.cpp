/*
 * Checks how BuildCommDCB turns a mode string into a DCB. A table of accepted strings and one of
 * refused strings are run against a record prefilled by Sentinel: a success has to write the
 * expected fields over it, and a failure has to leave it equal to a fresh Sentinel. Further tests
 * look at the flow control fields and at a refused string that follows an accepted one.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "serial_port.h"

namespace {

using serial::BuildCommDCB;
using serial::DCB;
using serial::DtrControl;
using serial::ParityMode;
using serial::RtsControl;
using serial::StopBitsMode;

// A record with every member away from what a parse would set, so that any write shows.
DCB Sentinel() {
  DCB dcb;
  dcb.BaudRate = 1234;
  dcb.ByteSize = 6;
  dcb.Parity = ParityMode::Odd;
  dcb.StopBits = StopBitsMode::OnePointFive;
  dcb.fDtrControl = DtrControl::Handshake;
  dcb.fRtsControl = RtsControl::Toggle;
  dcb.fOutX = true;
  dcb.fInX = true;
  dcb.fOutxCtsFlow = true;
  dcb.fOutxDsrFlow = true;
  return dcb;
}

struct ValidCase {
  std::string_view mode;
  std::uint32_t speed;
  ParityMode parity;
  std::uint8_t dataBits;
  StopBitsMode stopBits;
};

// The port prefix may be left out, and upper or lower case makes no difference in it or in the
// parity letter. Blanks and tabs around a field are skipped, a leading zero does not change the
// number (038400 gives 38400), and 4294967295 is the largest speed that 32 bits hold.
constexpr ValidCase kValidCases[] = {
    {"COM2:38400,N,8,2", 38400, ParityMode::None, 8, StopBitsMode::Two},
    {"COM2:4800,E,8,2", 4800, ParityMode::Even, 8, StopBitsMode::Two},
    {"4800,E,8,2", 4800, ParityMode::Even, 8, StopBitsMode::Two},
    {"com1:9600,o,7,1", 9600, ParityMode::Odd, 7, StopBitsMode::One},
    {"COM3: 110 , m , 5 , 1.5 ", 110, ParityMode::Mark, 5, StopBitsMode::OnePointFive},
    {"256000,s,6,1", 256000, ParityMode::Space, 6, StopBitsMode::One},
    {"\t14400,S,8,1.5\t", 14400, ParityMode::Space, 8, StopBitsMode::OnePointFive},
    {"COM1:038400,n,8,2", 38400, ParityMode::None, 8, StopBitsMode::Two},
    {"COM1:4294967295,N,8,1", 4294967295u, ParityMode::None, 8, StopBitsMode::One},
    {"COM9:1,M,8,2", 1, ParityMode::Mark, 8, StopBitsMode::Two},
};

TEST(BuildCommDCB, ParsesValidModeStrings) {
  for (const ValidCase& c : kValidCases) {
    SCOPED_TRACE(c.mode);
    DCB dcb = Sentinel();
    // ASSERT ends the whole test at the first refused string, because the field checks below mean
    // nothing without a parse.
    ASSERT_TRUE(BuildCommDCB(c.mode, dcb));
    EXPECT_EQ(dcb.BaudRate, c.speed);
    EXPECT_EQ(dcb.Parity, c.parity);
    EXPECT_EQ(dcb.ByteSize, c.dataBits);
    EXPECT_EQ(dcb.StopBits, c.stopBits);
  }
}

// Sentinel switches all four flow flags on and sets DTR to Handshake and RTS to Toggle, so the
// test passes only if the parse writes all six members.
TEST(BuildCommDCB, SuccessClearsFlowControlAndEnablesDtrAndRts) {
  DCB dcb = Sentinel();
  ASSERT_TRUE(BuildCommDCB("COM2:38400,N,8,2", dcb));
  EXPECT_FALSE(dcb.fOutX);
  EXPECT_FALSE(dcb.fInX);
  EXPECT_FALSE(dcb.fOutxCtsFlow);
  EXPECT_FALSE(dcb.fOutxDsrFlow);
  EXPECT_EQ(dcb.fDtrControl, DtrControl::Enable);
  EXPECT_EQ(dcb.fRtsControl, RtsControl::Enable);
}

// 4294967296 is one more than 32 bits hold, and the twenty nines do not fit 64 bits either, so a
// wider intermediate type alone would not catch them.
constexpr std::string_view kInvalidModes[] = {
    "",
    "COM1:",
    "COM1:,N,8,2",  // the link test passes an empty speed text on unchecked
    ",N,8,2",
    "COM1: ,N,8,2",
    "COM1:abc,N,8,2",
    "COM1:38 400,N,8,2",
    "COM1:0,N,8,2",
    "COM1:-9600,N,8,2",
    "COM1:+9600,N,8,2",
    "COM1:4294967296,N,8,1",
    "COM1:99999999999999999999,N,8,1",
    "COM1:38400",
    "38400,N,8",
    "38400,N,,2",
    "38400,,8,2",
    "38400,N,8,",
    "38400,N,8,2,",
    "38400,N,8,2,X",
    "38400,X,8,2",
    "38400,NN,8,2",
    "38400,N,4,2",
    "38400,N,9,2",
    "38400,N,88,2",
    "38400,N,8,0",
    "38400,N,8,3",
    "38400,N,8,1.0",
    "38400,N,8,15",
    ":38400,N,8,2",
    "COM1,:38400,N,8,2",
    "COM1:38400;N;8;2",
    "junk",
    "COM1:COM1:38400,N,8,2",
};

TEST(BuildCommDCB, RefusesInvalidModeStringsAndLeavesTheRecordAsItWas) {
  for (const std::string_view mode : kInvalidModes) {
    SCOPED_TRACE(mode);
    DCB dcb = Sentinel();
    EXPECT_FALSE(BuildCommDCB(mode, dcb));
    // Comparing the whole record also catches a parse that stores the early fields before it finds
    // a bad later one, as in "38400,N,8,3".
    EXPECT_EQ(dcb, Sentinel());
  }
}

TEST(BuildCommDCB, FailureAfterASuccessKeepsTheParsedSettings) {
  // The link test keeps its record from one Start to the next: an empty speed must not
  // wipe what the previous Start set.
  DCB dcb;
  ASSERT_TRUE(BuildCommDCB("COM1:9600,N,8,2", dcb));
  const DCB parsed = dcb;
  EXPECT_FALSE(BuildCommDCB("COM1:,N,8,2", dcb));
  EXPECT_EQ(dcb, parsed);
}

}  // namespace
