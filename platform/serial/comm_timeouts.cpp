/*
 * Turns a timeout record and a byte count into the limits one read or write waits by. PlanRead
 * tests the two special kMaxTimeout combinations before falling back to the ordinary sum, which
 * TotalLimit computes for reads and writes alike.
 */
#include "comm_timeouts.h"

namespace serial {

namespace {

// Longer than any wait that matters, and short enough that a monotonic time point plus it
// cannot overflow.
constexpr std::chrono::milliseconds kLongestLimit = std::chrono::hours{24 * 365 * 100};

// multiplier * count + constant, saturating at kLongestLimit.
std::optional<std::chrono::milliseconds> TotalLimit(std::uint32_t multiplier,
                                                    std::uint32_t constant, std::size_t byteCount) {
  if (multiplier == 0 && constant == 0) {
    return std::nullopt;
  }
  const std::uint64_t longest = static_cast<std::uint64_t>(kLongestLimit.count());
  const std::uint64_t perByte = multiplier;
  std::uint64_t total = constant;
  // Dividing instead of multiplying keeps the check itself from overflowing. The subtraction
  // cannot go below zero, since a 32-bit constant is far smaller than longest. A multiplier of 10,
  // a constant of 150 and 20 bytes pass the check and give 350 ms.
  if (perByte != 0 && byteCount > (longest - total) / perByte) {
    total = longest;
  } else {
    total += perByte * byteCount;
  }
  return std::chrono::milliseconds{static_cast<std::chrono::milliseconds::rep>(total)};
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
  // In combinations other than the two handled above, kMaxTimeout is taken here as an ordinary gap
  // of about 49.7 days.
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
