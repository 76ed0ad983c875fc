/*
 * Probes a serial line by briefly taking its lock itself.
 */
#include "port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace e2e {

bool PortIsFree(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB fails at once instead of waiting; the close below drops a lock taken here.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return locked;
}

}  // namespace e2e
