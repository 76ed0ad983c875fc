/*
 * Matches a server's traced calls to request windows and measures each reaction from the last read
 * before the reply to the write that completes it. ReactionsToRequests cuts out each window's
 * calls by binary search, which needs them sorted by return time, and ReactionIn walks them once.
 */
#include "scale_reactions.h"

#include <algorithm>
#include <optional>

namespace bench {
namespace {

struct Reaction {
  double latencyMs = 0.0;
  std::size_t reads = 0;
  std::size_t writes = 0;
};

// The calls returning within [begin, end) of one window.
std::optional<Reaction> ReactionIn(std::vector<PortCall>::const_iterator begin,
                                   std::vector<PortCall>::const_iterator end,
                                   std::size_t replyLength) {
  std::optional<Clock::time_point> lastRead;
  Reaction reaction;
  std::size_t written = 0;
  for (auto call = begin; call != end; ++call) {
    // Failed and empty calls move no bytes; a negative ret would also turn huge in the cast below.
    if (call->ret <= 0) continue;
    if (call->call == Syscall::Read) {
      if (written > 0) continue;  // bytes that came while the reply went out are not its request's
      lastRead = call->returned;
      ++reaction.reads;
      continue;
    }
    if (!lastRead) continue;  // bytes nobody asked for within this window
    written += static_cast<std::size_t>(call->ret);
    ++reaction.writes;
    // With a replyLength of 17, writes of 6 and 11 bytes complete the reply at the second, whose
    // return ends the latency.
    if (written >= replyLength) {
      reaction.latencyMs = Milliseconds(call->returned - *lastRead);
      return reaction;
    }
  }
  return std::nullopt;
}

}  // namespace

ScaleReactions ReactionsToRequests(const std::vector<PortCall>& calls,
                                   const std::vector<RequestWindow>& windows,
                                   std::size_t replyLength) {
  ScaleReactions reactions;
  const auto returnedBefore = [](const PortCall& call, Clock::time_point time) {
    return call.returned < time;
  };
  for (const RequestWindow& window : windows) {
    const auto begin = std::lower_bound(calls.begin(), calls.end(), window.sent, returnedBefore);
    // A call returning exactly at due falls outside this window.
    const auto end = std::lower_bound(begin, calls.end(), window.due, returnedBefore);
    const std::optional<Reaction> reaction = ReactionIn(begin, end, replyLength);
    if (!reaction) {
      ++reactions.late;
      continue;
    }
    reactions.latenciesMs.push_back(reaction->latencyMs);
    reactions.reads += reaction->reads;
    reactions.writes += reaction->writes;
  }
  return reactions;
}

}  // namespace bench
