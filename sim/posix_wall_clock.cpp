#include <chrono>
#include <ctime>

#include "wall_clock.h"

namespace sim {

std::chrono::minutes LocalUtcOffset(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) {
    return std::chrono::minutes{0};
  }
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds{local.tm_gmtoff});
}

}  // namespace sim
