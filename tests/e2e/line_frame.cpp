/*
 * Reads a terminal device's current settings to tell whether it uses two stop bits; a failed open
 * or read gives nothing.
 */
#include "line_frame.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace e2e {

std::optional<bool> TwoStopBits(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a carrier signal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  termios settings{};
  const bool read = ::tcgetattr(fd, &settings) == 0;
  ::close(fd);
  if (!read) return std::nullopt;
  return (settings.c_cflag & CSTOPB) != 0;
}

}  // namespace e2e
