/*
 * Checks the verdicts on a finished run: CheckRegisterRun and CheckScaleRun take a summary of
 * counts and return an empty string when the run met its expectation, or else a sentence saying
 * how it fell short. The summaries are filled in by hand, so no simulator runs. The parameterized
 * tests look only at whether the string is empty, while the plain tests pin its exact wording.
 */
#include "expectations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct PollsCase {
  const char* name;
  std::size_t acknowledgements;
  std::size_t expectPolls;
  bool met;
};

void PrintTo(const PollsCase& c, std::ostream* os) { *os << c.name; }

class RegisterRunCheck : public ::testing::TestWithParam<PollsCase> {};

TEST_P(RegisterRunCheck, NeedsAtLeastTheExpectedAcknowledgedPolls) {
  sim::RegisterSummary summary;
  summary.acknowledgements = GetParam().acknowledgements;
  const std::string shortfall = sim::CheckRegisterRun(summary, GetParam().expectPolls);
  EXPECT_EQ(shortfall.empty(), GetParam().met) << shortfall;
}

// The limit is inclusive: 40 of 40 is met and 39 of 40 is not. Expecting 0 polls is met by a run
// without any.
INSTANTIATE_TEST_SUITE_P(Counts, RegisterRunCheck,
                         ::testing::Values(PollsCase{"NothingExpected", 0, 0, true},
                                           PollsCase{"Exactly", 40, 40, true},
                                           PollsCase{"More", 41, 40, true},
                                           PollsCase{"OneShort", 39, 40, false},
                                           PollsCase{"None", 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegisterRunCheck, SaysHowManyItSaw) {
  sim::RegisterSummary summary;
  summary.acknowledgements = 7;
  EXPECT_EQ(sim::CheckRegisterRun(summary, 10), "expected at least 10 acknowledged polls, saw 7");
}

struct WeightCase {
  const char* name;
  const char* expectWeight;
  std::size_t right;
  // These are also counted in right, so right alone does not prove that a weight was received.
  std::size_t silentOnMalformed;
  std::size_t wrong;
  std::size_t missing;
  std::size_t unread;
  bool met;
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class ScaleRunCheck : public ::testing::TestWithParam<WeightCase> {};

TEST_P(ScaleRunCheck, EveryReplyRightAndAtLeastOne) {
  const WeightCase& c = GetParam();
  sim::ScaleSummary summary;
  summary.right = c.right;
  summary.silentOnMalformed = c.silentOnMalformed;
  summary.wrong = c.wrong;
  summary.missing = c.missing;
  summary.unread = c.unread;
  sim::ScaleClientConfig config;
  config.expectWeight = c.expectWeight;
  const std::string shortfall = sim::CheckScaleRun(summary, config);
  EXPECT_EQ(shortfall.empty(), c.met) << shortfall;
}

// One wrong, missing or unread reply fails the run despite nine right ones. Silence on malformed
// requests is taken off first: 2 right with 2 silent leaves 0 and fails, 3 right with 1 silent
// leaves 2 and passes.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScaleRunCheck,
    ::testing::Values(WeightCase{"AllRight", "012,500", 10, 0, 0, 0, 0, true},
                      WeightCase{"OneWrong", "012,500", 9, 0, 1, 0, 0, false},
                      WeightCase{"OneMissing", "012,500", 9, 0, 0, 1, 0, false},
                      WeightCase{"OneUnread", "012,500", 9, 0, 0, 0, 1, false},
                      WeightCase{"NothingAtAll", "012,500", 0, 0, 0, 0, 0, false},
                      WeightCase{"OnlySilenceOnMalformed", "012,500", 2, 2, 0, 0, 0, false},
                      WeightCase{"RightAndSilentOnMalformed", "012,500", 3, 1, 0, 0, 0, true},
                      WeightCase{"NoWeightExpected", "", 0, 0, 4, 4, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleRunCheck, SaysWhatWentWrong) {
  sim::ScaleSummary summary;
  summary.right = 8;
  summary.wrong = 1;
  summary.missing = 2;
  summary.unread = 1;
  sim::ScaleClientConfig config;
  config.expectWeight = "012,500";
  // Unread requests are reported together with missing replies: 2 missing + 1 unread = 3 missing.
  EXPECT_EQ(sim::CheckScaleRun(summary, config),
            "expected weight 012,500: 8 replies right, 1 wrong, 3 missing");
}

}  // namespace
