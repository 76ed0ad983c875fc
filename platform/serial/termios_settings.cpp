/*
 * Translates a device-control record into termios flags and puts them on a terminal.
 * ComputeLineSettings() touches no device and refuses a record it cannot express;
 * ApplyLineSettings() takes its result to the descriptor. A speed outside the table needs two
 * steps, with customSpeed carrying it from one function to the other.
 */
#include "termios_settings.h"

#include <array>
#include <utility>

#include "termios2_speed.h"

namespace serial {

namespace {

constexpr unsigned kStartBits = 1;

// The speeds that <termios.h> names; every other speed goes through termios2.
constexpr std::array<std::pair<std::uint32_t, speed_t>, 30> kStandardSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

std::optional<speed_t> StandardSpeed(std::uint32_t bitsPerSecond) {
  for (const auto& [rate, constant] : kStandardSpeeds) {
    if (rate == bitsPerSecond) {
      return constant;
    }
  }
  return std::nullopt;
}

tcflag_t CharacterSize(std::uint8_t dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    // ComputeLineSettings() has already refused sizes outside 5..8, so only 8 arrives here.
    default:
      return CS8;
  }
}

// CMSPAR makes the parity bit constant, and PARODD then picks its value: set gives 1 (mark), clear
// gives 0 (space).
tcflag_t ParityFlags(ParityMode parity) {
  switch (parity) {
    case ParityMode::Even:
      return PARENB;
    case ParityMode::Odd:
      return PARENB | PARODD;
    case ParityMode::Mark:
      return PARENB | CMSPAR | PARODD;
    case ParityMode::Space:
      return PARENB | CMSPAR;
    case ParityMode::None:
      break;
  }
  return 0;
}

}  // namespace

std::optional<LineSettings> ComputeLineSettings(const DCB& dcb) {
  constexpr std::uint8_t kFewestDataBits = 5;
  constexpr std::uint8_t kMostDataBits = 8;
  if (dcb.BaudRate == 0 || dcb.ByteSize < kFewestDataBits || dcb.ByteSize > kMostDataBits) {
    return std::nullopt;
  }

  LineSettings settings;
  termios& t = settings.attributes;
  // All input, output and local processing off (raw): every byte passes as it is, 0x11
  // and 0x13 included.
  t.c_iflag = 0;
  t.c_oflag = 0;
  // Clearing ICANON here is what lets VMIN and VTIME govern read().
  t.c_lflag = 0;
  t.c_cc[VMIN] = kReadMinimum;
  t.c_cc[VTIME] = kReadTime;
  // HUPCL drops the modem lines when the port is closed, as the Windows driver does.
  t.c_cflag = CREAD | CLOCAL | HUPCL | CharacterSize(dcb.ByteSize) | ParityFlags(dcb.Parity);
  if (dcb.StopBits != StopBitsMode::One) {
    t.c_cflag |= CSTOPB;  // with 5 data bits the UART makes this 1.5 stop bits
  }

  // 9600 is in the table, giving B9600 and customSpeed 0. 14400 is not, so the speed bits get the
  // placeholder and customSpeed becomes 14400. Zero can serve as the "no second step" mark because
  // a BaudRate of 0 was refused above.
  const auto standard = StandardSpeed(dcb.BaudRate);
  const speed_t speedBits = standard.value_or(kCustomSpeedPlaceholder);
  cfsetispeed(&t, speedBits);
  cfsetospeed(&t, speedBits);
  settings.customSpeed = standard ? 0 : dcb.BaudRate;

  const unsigned parityBits = dcb.Parity == ParityMode::None ? 0 : 1;
  const unsigned stopBits = dcb.StopBits == StopBitsMode::One ? 1 : 2;
  // "N,8,2" gives 1 + 8 + 0 + 2 = 11 bits, and "E,8,1" gives 1 + 8 + 1 + 1 = 11 as well.
  settings.bitsPerCharacter = kStartBits + dcb.ByteSize + parityBits + stopBits;
  return settings;
}

bool ApplyLineSettings(int fd, const LineSettings& settings) {
  // This must come before the custom speed, since it would overwrite that speed with the
  // placeholder. TCSANOW applies the change at once, without waiting for pending output.
  if (tcsetattr(fd, TCSANOW, &settings.attributes) != 0) {
    return false;
  }
  return settings.customSpeed == 0 || termios2::SetCustomSpeed(fd, settings.customSpeed);
}

}  // namespace serial
