#include "wake_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace sim {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

void WakeEvent::Signal() {
  const std::uint64_t one = 1;
  // A full counter already means "signalled"; nothing to do about a failed write.
  [[maybe_unused]] const auto written = ::write(fd_.Get(), &one, sizeof one);
}

void WakeEvent::Clear() {
  std::uint64_t value = 0;
  [[maybe_unused]] const auto got = ::read(fd_.Get(), &value, sizeof value);
}

}  // namespace sim
