#include "comm_timeouts.h"

#include <limits>

namespace serial {

namespace {

// multiplier * count + constant without overflow; the sum saturates far beyond any wait.
std::optional<std::chrono::milliseconds> TotalLimit(std::uint32_t multiplier,
                                                    std::uint32_t constant, std::size_t byteCount) {
  if (multiplier == 0 && constant == 0) {
    return std::nullopt;
  }
  using Rep = std::chrono::milliseconds::rep;
  constexpr Rep kLongest = std::numeric_limits<Rep>::max() / 2;
  const Rep perByte = multiplier;
  const Rep count =
      byteCount > static_cast<std::size_t>(kLongest) ? kLongest : static_cast<Rep>(byteCount);
  Rep total = constant;
  if (perByte != 0 && count > (kLongest - total) / perByte) {
    total = kLongest;
  } else {
    total += perByte * count;
  }
  return std::chrono::milliseconds{total};
}

}  // namespace

ReadPlan PlanRead(const COMMTIMEOUTS& timeouts, std::size_t byteCount) {
  ReadPlan plan;
  const std::uint32_t interval = timeouts.ReadIntervalTimeout;
  const std::uint32_t multiplier = timeouts.ReadTotalTimeoutMultiplier;
  const std::uint32_t constant = timeouts.ReadTotalTimeoutConstant;

  if (interval == kMaxTimeout && multiplier == 0 && constant == 0) {
    plan.returnAtOnce = true;
    return plan;
  }
  if (interval == kMaxTimeout && multiplier == kMaxTimeout && constant > 0 &&
      constant < kMaxTimeout) {
    plan.returnWhenAny = true;
    plan.total = std::chrono::milliseconds{constant};
    return plan;
  }
  plan.total = TotalLimit(multiplier, constant, byteCount);
  if (interval != 0) {
    plan.interval = std::chrono::milliseconds{interval};
  }
  return plan;
}

std::optional<std::chrono::milliseconds> WriteTimeLimit(const COMMTIMEOUTS& timeouts,
                                                        std::size_t byteCount) {
  return TotalLimit(timeouts.WriteTotalTimeoutMultiplier, timeouts.WriteTotalTimeoutConstant,
                    byteCount);
}

}  // namespace serial
