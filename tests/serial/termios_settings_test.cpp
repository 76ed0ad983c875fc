/*
 * Checks how a DCB becomes termios attributes, a count of bits per character and, for speeds
 * without a B constant, a custom speed. No device is opened: Line() builds most of the records,
 * ComputeLineSettings() converts them, and the tests inspect the returned value. The frame table
 * feeds both the framing test and the raw-mode test, so a row added there has to satisfy both. A
 * record that cannot be applied yields an empty optional, which is why the tests assert
 * has_value() before they look inside.
 */
#include "termios_settings.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <string_view>

namespace {

using serial::ComputeLineSettings;
using serial::DCB;
using serial::ParityMode;
using serial::StopBitsMode;

DCB Line(std::uint32_t speed, std::uint8_t dataBits, ParityMode parity, StopBitsMode stop) {
  DCB dcb;
  dcb.BaudRate = speed;
  dcb.ByteSize = dataBits;
  dcb.Parity = parity;
  dcb.StopBits = stop;
  dcb.fDtrControl = serial::DtrControl::Enable;
  dcb.fRtsControl = serial::RtsControl::Enable;
  return dcb;
}

struct FrameCase {
  std::string_view name;
  DCB dcb;
  tcflag_t size;     // CS5..CS8
  tcflag_t parity;   // the exact PARENB / PARODD / CMSPAR bits
  // True for one and a half stop bits as well, since termios has only this one flag for anything
  // longer than one.
  bool twoStopBits;  // CSTOPB
  // Start bit, data bits, parity bit if there is one, and stop bits: 8E2 is 1 + 8 + 1 + 2 = 12.
  // One and a half stop bits come out as two, so 5N1.5 is 1 + 5 + 2 = 8.
  unsigned characterBits;
};

const FrameCase kFrameCases[] = {
    {"8N2", Line(38400, 8, ParityMode::None, StopBitsMode::Two), CS8, 0, true, 11},
    {"8E2", Line(4800, 8, ParityMode::Even, StopBitsMode::Two), CS8, PARENB, true, 12},
    {"7O1", Line(9600, 7, ParityMode::Odd, StopBitsMode::One), CS7, PARENB | PARODD, false, 10},
    {"8M1", Line(9600, 8, ParityMode::Mark, StopBitsMode::One), CS8, PARENB | CMSPAR | PARODD,
     false, 11},
    {"8S1", Line(9600, 8, ParityMode::Space, StopBitsMode::One), CS8, PARENB | CMSPAR, false, 11},
    {"8N1.5", Line(9600, 8, ParityMode::None, StopBitsMode::OnePointFive), CS8, 0, true, 11},
    {"5N1.5", Line(110, 5, ParityMode::None, StopBitsMode::OnePointFive), CS5, 0, true, 8},
    {"6E1", Line(1200, 6, ParityMode::Even, StopBitsMode::One), CS6, PARENB, false, 9},
};

TEST(ComputeLineSettings, FramingFlagsFollowTheRecord) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    const auto settings = ComputeLineSettings(c.dcb);
    ASSERT_TRUE(settings.has_value());
    const tcflag_t cflag = settings->attributes.c_cflag;
    // CSIZE covers a field of several bits, not a single flag, so the masked value is compared
    // whole.
    EXPECT_EQ(cflag & CSIZE, c.size);
    // Mark and space parity differ only in PARODD once CMSPAR is set; comparing all three bits
    // also catches a stray one.
    EXPECT_EQ(cflag & (PARENB | PARODD | CMSPAR), c.parity);
    EXPECT_EQ((cflag & CSTOPB) != 0, c.twoStopBits);
    EXPECT_EQ(settings->bitsPerCharacter, c.characterBits);
  }
}

TEST(ComputeLineSettings, LineIsRawWithoutFlowControl) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    const auto settings = ComputeLineSettings(c.dcb);
    ASSERT_TRUE(settings.has_value());
    const termios& t = settings->attributes;
    // CLOCAL makes the line ignore the modem's carrier signal, and without CREAD no input would be
    // received.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t{CLOCAL | CREAD});
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    // With software flow control on, data bytes equal to the XON and XOFF characters would be
    // swallowed as commands.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);
    // Nothing that changes, drops or marks input bytes.
    EXPECT_EQ(t.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC), 0u);
    // Output processing could turn a newline into two bytes.
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // ICANON would hold input back until a line ends, and ECHO would send received bytes back to
    // the device.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ECHONL | ISIG | IEXTEN), 0u);
    // One byte satisfies a read, with no inter-byte timer: on the non-blocking descriptor
    // "nothing yet" is then EAGAIN, and 0 means the line hung up.
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 0);
  }
}

// One of the two fields carries the real speed: 115200 gives B115200 with custom 0, while 14400
// gives the placeholder with custom 14400.
struct SpeedCase {
  std::uint32_t speed;
  speed_t constant;      // expected B constant in the termios
  std::uint32_t custom;  // expected speed for termios2, 0 for none
};

constexpr SpeedCase kSpeedCases[] = {
    {110, B110, 0},
    {4800, B4800, 0},
    {38400, B38400, 0},
    {57600, B57600, 0},
    {115200, B115200, 0},
    {230400, B230400, 0},
    {14400, serial::kCustomSpeedPlaceholder, 14400},
    {28800, serial::kCustomSpeedPlaceholder, 28800},
    {56000, serial::kCustomSpeedPlaceholder, 56000},
    {128000, serial::kCustomSpeedPlaceholder, 128000},
    {256000, serial::kCustomSpeedPlaceholder, 256000},
    {31250, serial::kCustomSpeedPlaceholder, 31250},
    {1, serial::kCustomSpeedPlaceholder, 1},
};

TEST(ComputeLineSettings, StandardSpeedsUseBConstantsOthersTermios2) {
  for (const SpeedCase& c : kSpeedCases) {
    SCOPED_TRACE(c.speed);
    const auto settings =
        ComputeLineSettings(Line(c.speed, 8, ParityMode::None, StopBitsMode::Two));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(cfgetospeed(&settings->attributes), c.constant);
    // Termios stores input and output speed separately, so setting only one of them would go
    // unnoticed without both checks.
    EXPECT_EQ(cfgetispeed(&settings->attributes), c.constant);
    EXPECT_EQ(settings->customSpeed, c.custom);
  }
}

// Data bits of 4 and 9 lie just outside the valid 5 to 8. A speed of 0 is refused, while the speed
// table shows that 1 is accepted.
TEST(ComputeLineSettings, RefusesRecordsThatCannotBeApplied) {
  // A record that was never filled (all zero) or carries impossible data bits.
  const DCB cases[] = {
      DCB{},
      Line(0, 8, ParityMode::None, StopBitsMode::Two),
      Line(9600, 0, ParityMode::None, StopBitsMode::Two),
      Line(9600, 4, ParityMode::None, StopBitsMode::One),
      Line(9600, 9, ParityMode::None, StopBitsMode::One),
  };
  for (const DCB& dcb : cases) {
    // The braces widen the byte to int, as a byte-wide value would otherwise print as a character.
    SCOPED_TRACE(testing::Message() << dcb.BaudRate << " bit/s, " << int{dcb.ByteSize} << " bits");
    EXPECT_FALSE(ComputeLineSettings(dcb).has_value());
  }
}

}  // namespace
