/*
 * Checks how the counts of a finished run become an exit code, for link runs by a table of cases
 * and for scale runs directly.
 */
#include "verdict.h"

#include <gtest/gtest.h>

#include "exit_codes.h"

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct LinkCase {
  const char* name;
  TLinkCounters counters;
  std::optional<std::int64_t> expectOk;
  int exitCode;
};

class LinkVerdict : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkVerdict, GivesTheExitCode) {
  EXPECT_EQ(cli::LinkExitCode(GetParam().counters, GetParam().expectOk), GetParam().exitCode);
}

// Without an expectation one missed reply or no poll at all fails the run. With 18 expected, 18
// good polls pass despite two missed replies, and 17 fail.
INSTANTIATE_TEST_SUITE_P(
    Runs, LinkVerdict,
    ::testing::Values(
        LinkCase{"AllOk", {20, 20, 0, 0, 0, 0, 0}, std::nullopt, cli::kExitOk},
        LinkCase{"OneNoReply", {20, 19, 0, 1, 0, 0, 0}, std::nullopt, cli::kExitRunFailed},
        LinkCase{"NoPoll", {}, std::nullopt, cli::kExitRunFailed},
        LinkCase{"ExpectationMet", {20, 18, 0, 2, 0, 0, 0}, 18, cli::kExitOk},
        LinkCase{"ExpectationShort", {20, 17, 0, 3, 0, 0, 0}, 18, cli::kExitRunFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleVerdict, ACleanEndPassesAndAnExpectationCountsAnswers) {
  cli::ScaleReport report;
  report.malformed = 4;
  EXPECT_EQ(cli::ScaleExitCode(report, std::nullopt), cli::kExitOk);
  report.answered = 2;
  EXPECT_EQ(cli::ScaleExitCode(report, 2), cli::kExitOk);
  EXPECT_EQ(cli::ScaleExitCode(report, 3), cli::kExitRunFailed);
}

}  // namespace
