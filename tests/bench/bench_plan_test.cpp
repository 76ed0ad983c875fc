/*
 * Checks how bench::PlanFrom turns a command line and the MELVIK_BENCH_QUICK variable into a plan.
 * One table varies the arguments with the variable unset, the other varies the variable with the
 * program's name as the only argument, so the two inputs are tested apart. The variable belongs to
 * the whole test process, so both tests put it into the state they need before they call PlanFrom.
 */
#include "bench_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ArgumentCase {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  bool accepted;
  bool trace;
};

class CommandLine : public testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLine, TurnsTheTraceOnOnlyWhenAsked) {
  const ArgumentCase& c = GetParam();
  std::vector<std::string> words{"bench_program"};
  words.insert(words.end(), c.arguments.begin(), c.arguments.end());
  // These pointers lead into the strings of words, so words must not grow or change until PlanFrom
  // has returned.
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (std::string& word : words) argv.push_back(word.data());
  // A value of 1 inherited from the shell would make the plan quick and fail the last check.
  unsetenv("MELVIK_BENCH_QUICK");
  const std::optional<bench::BenchPlan> plan =
      bench::PlanFrom(static_cast<int>(argv.size()), argv.data());
  ASSERT_EQ(plan.has_value(), c.accepted);
  // A refused line has no plan to look into, and the ASSERT above has already matched that to the
  // case.
  if (!plan) return;
  EXPECT_EQ(plan->trace, c.trace);
  EXPECT_FALSE(plan->quick);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(ArgumentCase{"Nothing", {}, true, false},
                    ArgumentCase{"Trace", {"--trace"}, true, true},
                    ArgumentCase{"TraceTwice", {"--trace", "--trace"}, true, true},
                    ArgumentCase{"Unknown", {"--quick"}, false, false},
                    ArgumentCase{"TraceAndUnknown", {"--trace", "x"}, false, false}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

struct QuickCase {
  const char* name;
  const char* value;  // of MELVIK_BENCH_QUICK; nullptr: unset
  bool quick;
};

class QuickRun : public testing::TestWithParam<QuickCase> {};

TEST_P(QuickRun, IsChosenByTheEnvironment) {
  const QuickCase& c = GetParam();
  if (c.value == nullptr) {
    unsetenv("MELVIK_BENCH_QUICK");
  } else {
    setenv("MELVIK_BENCH_QUICK", c.value, 1);
  }
  std::string name = "bench_program";
  char* argv[] = {name.data()};
  const std::optional<bench::BenchPlan> plan = bench::PlanFrom(1, argv);
  // Cleared before the ASSERT, which could leave the test early and hand the value on to later
  // tests in this process.
  unsetenv("MELVIK_BENCH_QUICK");
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->quick, c.quick);
  // The quick run is shorter in every part that takes time.
  const bench::BenchPlan full = bench::FullPlan();
  // Each comparison must equal c.quick, so a full plan also fails here if one of its parts falls
  // below FullPlan.
  EXPECT_EQ(plan->periods < full.periods, c.quick);
  EXPECT_EQ(plan->windowsSlowPolls < full.windowsSlowPolls, c.quick);
  EXPECT_EQ(plan->scaleRequests < full.scaleRequests, c.quick);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickRun,
                         testing::Values(QuickCase{"Unset", nullptr, false},
                                         QuickCase{"One", "1", true}, QuickCase{"Zero", "0", false},
                                         QuickCase{"Word", "yes", false}),
                         [](const testing::TestParamInfo<QuickCase>& info) {
                           return info.param.name;
                         });

}  // namespace
