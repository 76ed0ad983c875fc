#include <chrono>
#include <ctime>

#include "wall_clock.h"

namespace sim {

// The C runtime's struct tm has no UTC offset here: the local fields read back as if they
// were UTC give it.
std::chrono::minutes LocalUtcOffset(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  if (localtime_s(&local, &seconds) != 0) {
    return std::chrono::minutes{0};
  }
  const std::time_t localAsUtc = _mkgmtime(&local);
  if (localAsUtc == static_cast<std::time_t>(-1)) {
    return std::chrono::minutes{0};
  }
  return std::chrono::duration_cast<std::chrono::minutes>(
      std::chrono::seconds{localAsUtc - seconds});
}

}  // namespace sim
