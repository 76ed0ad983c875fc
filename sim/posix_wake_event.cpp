#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "line_wait.h"
#include "wake_event.h"

namespace sim {

WakeEvent::WakeEvent() : native_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent() {
  if (Valid()) {
    ::close(Fd());
  }
}

bool WakeEvent::Valid() const { return native_ >= 0; }

int WakeEvent::Fd() const { return static_cast<int>(native_); }

void WakeEvent::Signal() {
  const std::uint64_t one = 1;
  // A full counter already means "signalled"; nothing to do about a failed write.
  [[maybe_unused]] const auto written = ::write(Fd(), &one, sizeof one);
}

void WakeEvent::Clear() {
  std::uint64_t value = 0;
  [[maybe_unused]] const auto got = ::read(Fd(), &value, sizeof value);
}

bool WakeEvent::Signalled() const {
  pollfd fd{Fd(), POLLIN, 0};
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
}

void WakeEvent::WaitUntil(Clock::time_point deadline) const { WaitForWake(Fd(), deadline); }

}  // namespace sim
