// The seven counters of the link test and how a poll outcome picks one.
#pragma once

#include <cstdint>

#include "link_protocol.h"

struct TLinkCounters {
  std::int32_t Total = 0;
  std::int32_t Ok = 0;
  std::int32_t PortError = 0;
  std::int32_t NoReply = 0;
  std::int32_t BadReply = 0;
  std::int32_t NoBlockEnd = 0;
  std::int32_t NoChecksum = 0;
};

// Adds one; the largest value wraps to the smallest, as in two's complement. The addition is
// done unsigned, where wrapping is defined, and converted back (modular since C++20).
constexpr void IncrementCounter(std::int32_t& counter) {
  counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1U);
}

// The counter that counts polls ending in outcome.
constexpr std::int32_t& CounterFor(TLinkCounters& counters, linkwire::TPollOutcome outcome) {
  using linkwire::TPollOutcome;
  switch (outcome) {
    case TPollOutcome::Ok:
      return counters.Ok;
    case TPollOutcome::PortError:
      return counters.PortError;
    case TPollOutcome::NoReply:
      return counters.NoReply;
    case TPollOutcome::BadReply:
      return counters.BadReply;
    case TPollOutcome::NoBlockEnd:
      return counters.NoBlockEnd;
    case TPollOutcome::NoChecksum:
      break;
  }
  return counters.NoChecksum;
}
