#include "write_bursts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace {

using bench::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr std::size_t kRequestWrites = 24;
constexpr std::size_t kAckWrites = 29;
constexpr int kByteGapUs = 5;

// One poll from its first write on: the request's writes, the wait for the reply, the
// acknowledgement's writes; its gaps in µs.
std::vector<int> PollGaps(int replyWaitUs) {
  std::vector<int> gaps(kRequestWrites - 1, kByteGapUs);
  gaps.push_back(replyWaitUs);
  gaps.insert(gaps.end(), kAckWrites - 1, kByteGapUs);
  return gaps;
}

struct BurstCase {
  const char* name;
  std::vector<int> gapsUs;  // between consecutive writes
  int intervalMs;
  std::size_t limit;
  std::vector<std::size_t> starts;  // indexes of the writes that begin a burst
};

class Bursts : public testing::TestWithParam<BurstCase> {};

TEST_P(Bursts, BeginAtTheFirstWriteAfterAQuietGap) {
  const BurstCase& c = GetParam();
  std::vector<Clock::time_point> writes{Clock::time_point{} + std::chrono::seconds{7}};
  for (const int gap : c.gapsUs) writes.push_back(writes.back() + microseconds{gap});
  std::vector<Clock::time_point> expected;
  for (const std::size_t index : c.starts) expected.push_back(writes[index]);
  EXPECT_EQ(bench::BurstStarts(writes, milliseconds{c.intervalMs}, c.limit), expected);
}

// Polls every intervalMs with the given reply waits, from a poll's first write on.
std::vector<int> Polls(int intervalMs, const std::vector<int>& replyWaitsUs) {
  std::vector<int> gaps;
  for (std::size_t i = 0; i < replyWaitsUs.size(); ++i) {
    const std::vector<int> poll = PollGaps(replyWaitsUs[i]);
    if (i > 0) {
      int used = 0;
      for (const int gap : PollGaps(replyWaitsUs[i - 1])) used += gap;
      gaps.push_back(intervalMs * 1000 - used);
    }
    gaps.insert(gaps.end(), poll.begin(), poll.end());
  }
  return gaps;
}

constexpr std::size_t kPollWrites = kRequestWrites + kAckWrites;
constexpr std::size_t kNoLimit = 1000;
// The gap that splits bursts at 25 ms: just over the fraction, and just at it.
constexpr int kOverGapUs = static_cast<int>(25'000 * bench::kBurstGapFraction) + 1;
constexpr int kAtGapUs = static_cast<int>(25'000 * bench::kBurstGapFraction);

INSTANTIATE_TEST_SUITE_P(
    Writes, Bursts,
    testing::Values(
        // The first poll is not taken: the trace may have begun inside it.
        BurstCase{"polls_with_quick_replies",
                  Polls(25, {100, 100, 100}),
                  25,
                  kNoLimit,
                  {kPollWrites, 2 * kPollWrites}},
        // The slowest reply seen on a busy machine keeps the poll whole.
        BurstCase{"slow_reply_at_the_fastest_rate",
                  Polls(25, {100, 9'000, 100}),
                  25,
                  kNoLimit,
                  {kPollWrites, 2 * kPollWrites}},
        // At 300 ms the same wait is a small part of the interval.
        BurstCase{"slow_reply_at_a_slow_rate",
                  Polls(300, {16'000, 16'000}),
                  300,
                  kNoLimit,
                  {kPollWrites}},
        BurstCase{
            "gap_just_over_the_fraction", {kByteGapUs, kOverGapUs, kByteGapUs}, 25, kNoLimit, {2}},
        BurstCase{"gap_at_the_fraction", {kByteGapUs, kAtGapUs, kByteGapUs}, 25, kNoLimit, {}},
        BurstCase{"limit", Polls(25, {100, 100, 100, 100}), 25, 2, {kPollWrites, 2 * kPollWrites}},
        BurstCase{"a_single_write", {}, 25, kNoLimit, {}}),
    [](const testing::TestParamInfo<BurstCase>& info) { return info.param.name; });

}  // namespace
