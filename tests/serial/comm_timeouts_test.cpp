/*
 * Checks how the Windows timeout record is turned into waiting rules for reads and writes. Tables
 * pair a record and a byte count with the expected limits, where nullopt stands for no limit of
 * that kind. No port is opened: the functions under test are plain calculations, and only the
 * overflow test looks at the clock.
 */
#include "comm_timeouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace {

using namespace std::chrono_literals;
using serial::COMMTIMEOUTS;
using serial::kMaxTimeout;
using Ms = std::optional<std::chrono::milliseconds>;

// Sets the read fields only; the write fields keep the record's defaults.
COMMTIMEOUTS Reads(std::uint32_t interval, std::uint32_t multiplier, std::uint32_t constant) {
  COMMTIMEOUTS t;
  t.ReadIntervalTimeout = interval;
  t.ReadTotalTimeoutMultiplier = multiplier;
  t.ReadTotalTimeoutConstant = constant;
  return t;
}

struct ReadCase {
  std::string_view name;
  COMMTIMEOUTS timeouts;
  std::size_t byteCount;
  Ms total;
  Ms interval;
  bool returnWhenAny;
  bool returnAtOnce;
};

// The total is multiplier times byte count plus constant: 20 x 5 + 50 = 150 ms. It is absent when
// both are zero. A MAXDWORD interval is no gap limit but selects one of the two special modes, so
// interval stays empty there.
const ReadCase kReadCases[] = {
    {"the system's 150 ms, one byte", Reads(0, 0, 150), 1, 150ms, std::nullopt, false, false},
    {"the system's 150 ms, seven bytes", Reads(0, 0, 150), 7, 150ms, std::nullopt, false, false},
    {"multiplier counts per byte", Reads(0, 20, 50), 5, 150ms, std::nullopt, false, false},
    {"multiplier alone", Reads(0, 10, 0), 3, 30ms, std::nullopt, false, false},
    {"all zero: wait for every byte", Reads(0, 0, 0), 8, std::nullopt, std::nullopt, false, false},
    {"interval with a total", Reads(40, 0, 1000), 4, 1000ms, 40ms, false, false},
    {"interval alone", Reads(40, 0, 0), 4, std::nullopt, 40ms, false, false},
    {"MAXDWORD interval, no totals: at once", Reads(kMaxTimeout, 0, 0), 8, std::nullopt,
     std::nullopt, false, true},
    {"MAXDWORD interval and multiplier: any byte or the constant",
     Reads(kMaxTimeout, kMaxTimeout, 150), 8, 150ms, std::nullopt, true, false},
};

TEST(PlanRead, FollowsTheWindowsMeaningOfTheRecord) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const serial::ReadPlan plan = serial::PlanRead(c.timeouts, c.byteCount);
    EXPECT_EQ(plan.total, c.total);
    EXPECT_EQ(plan.interval, c.interval);
    EXPECT_EQ(plan.returnWhenAny, c.returnWhenAny);
    EXPECT_EQ(plan.returnAtOnce, c.returnAtOnce);
  }
}

TEST(PlanRead, HugeProductsSaturateInsteadOfOverflowing) {
  constexpr std::size_t kHugeCount = std::size_t{1} << 40;
  // The product is near 2^72, beyond 64 bits. The interval is 0 because MAXDWORD there would
  // choose the any-byte mode, where the multiplier is not multiplied.
  const auto plan = serial::PlanRead(Reads(0, kMaxTimeout, kMaxTimeout), kHugeCount);
  ASSERT_TRUE(plan.total.has_value());
  EXPECT_GE(*plan.total, std::chrono::hours{24 * 365});
  // A deadline that far ahead must still lie after now.
  const auto now = std::chrono::steady_clock::now();
  // The clock's ticks may be finer than milliseconds, so the capped total must also survive that
  // conversion and the addition.
  EXPECT_GT(now + *plan.total, now);
}

// Same sum as for reads: 5 x 6 + 100 = 130 ms. Only when both parts are zero is there no limit.
TEST(WriteTimeLimit, ZeroMeansNoLimitOtherwisePerByteAndConstant) {
  struct Case {
    std::uint32_t multiplier = 0;
    std::uint32_t constant = 0;
    std::size_t byteCount = 0;
    Ms limit;
  };
  const Case cases[] = {
      {0, 0, 11, std::nullopt},
      {0, 200, 11, 200ms},
      {5, 0, 6, 30ms},
      {5, 100, 6, 130ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.byteCount << " + " << c.constant);
    COMMTIMEOUTS t;
    t.WriteTotalTimeoutMultiplier = c.multiplier;
    t.WriteTotalTimeoutConstant = c.constant;
    EXPECT_EQ(serial::WriteTimeLimit(t, c.byteCount), c.limit);
  }
}

}  // namespace
