/*
 * Checks the link counters on their own, without a window or a port. One table drives the
 * increment and its wrap-around, and another pairs poll outcomes with the counter each must raise.
 * Counters are reached through pointers to members, so one loop can check the one that moves and
 * those that must stay at 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "link_counters.h"

namespace {

using linkwire::TPollOutcome;

struct IncrementCase {
  std::int32_t before;
  std::int32_t after;
};

// The last two rows sit on either side of the wrap, where 2147483647 goes to -2147483648 and
// counting then goes on upwards.
constexpr IncrementCase kIncrementCases[] = {
    {0, 1},
    {41, 42},
    {-1, 0},
    {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
    {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1},
};

TEST(Unit1Counters, IncrementWrapsLikeTwosComplement) {
  for (const IncrementCase& c : kIncrementCases) {
    SCOPED_TRACE(c.before);
    std::int32_t counter = c.before;
    IncrementCounter(counter);
    EXPECT_EQ(counter, c.after);
  }
}

// Evaluated at compile time, where undefined behaviour would not compile.
constexpr std::int32_t IncrementedAtCompileTime(std::int32_t value) {
  IncrementCounter(value);
  return value;
}
static_assert(IncrementedAtCompileTime(std::numeric_limits<std::int32_t>::max()) ==
              std::numeric_limits<std::int32_t>::min());

struct OutcomeCase {
  TPollOutcome outcome;
  std::int32_t TLinkCounters::*member;
};

constexpr OutcomeCase kOutcomeCases[] = {
    {TPollOutcome::Ok, &TLinkCounters::Ok},
    {TPollOutcome::PortError, &TLinkCounters::PortError},
    {TPollOutcome::NoReply, &TLinkCounters::NoReply},
    {TPollOutcome::BadReply, &TLinkCounters::BadReply},
    {TPollOutcome::NoBlockEnd, &TLinkCounters::NoBlockEnd},
    {TPollOutcome::NoChecksum, &TLinkCounters::NoChecksum},
};

// A counter added to TLinkCounters must be listed here too, or a wrong change to it goes unnoticed
// by both loops below. Total is included, so raising an outcome's counter must not raise it as
// well.
constexpr std::int32_t TLinkCounters::*kAllMembers[] = {
    &TLinkCounters::Total,      &TLinkCounters::Ok,       &TLinkCounters::PortError,
    &TLinkCounters::NoReply,    &TLinkCounters::BadReply, &TLinkCounters::NoBlockEnd,
    &TLinkCounters::NoChecksum,
};

TEST(Unit1Counters, EachOutcomeCountsInItsOwnCounterOnly) {
  for (const OutcomeCase& c : kOutcomeCases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    TLinkCounters counters;
    IncrementCounter(CounterFor(counters, c.outcome));
    for (const auto member : kAllMembers) {
      EXPECT_EQ(counters.*member, member == c.member ? 1 : 0);
    }
  }
}

TEST(Unit1Counters, StartAtZero) {
  const TLinkCounters counters;
  for (const auto member : kAllMembers) EXPECT_EQ(counters.*member, 0);
}

}  // namespace
