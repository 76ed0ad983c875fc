// Kept apart from everything else: <asm/termbits.h> cannot share a translation unit with the
// C library's <termios.h>.
#include "line_speed_probe.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace e2e {

std::optional<std::uint32_t> ReadLineSpeed(int fd) {
  struct termios2 settings {};
  if (::ioctl(fd, TCGETS2, &settings) != 0) return std::nullopt;
  return settings.c_ospeed;
}

LineSpeedProbe::LineSpeedProbe(int fd) : fd_(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}

LineSpeedProbe::~LineSpeedProbe() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace e2e
