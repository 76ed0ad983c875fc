// Why this file exists: glibc's <termios.h> knows only the B-constant speeds, and its
// struct termios clashes with the kernel's in <asm/termbits.h> ("redefinition of struct
// termios"), so the two headers can never meet in one translation unit. This file includes
// only <asm/termbits.h> and <sys/ioctl.h> and talks to the kernel with TCGETS2/TCSETS2.
#include "termios2_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace serial::termios2 {

bool SetCustomSpeed(int fd, std::uint32_t bitsPerSecond) {
  struct termios2 settings {};
  if (ioctl(fd, TCGETS2, &settings) != 0) {
    return false;
  }
  settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  settings.c_ispeed = bitsPerSecond;
  settings.c_ospeed = bitsPerSecond;
  return ioctl(fd, TCSETS2, &settings) == 0;
}

bool ReadOutputSpeed(int fd, std::uint32_t& bitsPerSecond) {
  struct termios2 settings {};
  if (ioctl(fd, TCGETS2, &settings) != 0) {
    return false;
  }
  bitsPerSecond = settings.c_ospeed;
  return true;
}

}  // namespace serial::termios2
