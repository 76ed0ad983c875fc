/*
 * Checks the parsers that turn the text of Linux /proc files into numbers, and the steal
 * percentage worked out from two counter readings. Three suites share TextCase and CaseName, each
 * passing its text to one parser and comparing the optional result as a whole. Text that is cut
 * short, lacks the key or holds a malformed number has to give an empty optional, not zero or a
 * partial value. The texts are literals, so the results do not depend on the machine.
 */
#include "proc_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

struct TextCase {
  const char* name;
  std::string text;
  // Empty when the parser must refuse the text.
  std::optional<std::uint64_t> expected;
};

std::string CaseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

// A stat line as the kernel writes it, with utime 1234 and stime 56.
const std::string kStatTail =
    " S 1 1 1 0 -1 4194560 2113 0 0 0 1234 56 0 0 20 0 7 0 100 1000000 5000 18446744073709551615";

class StatCpuTicks : public testing::TestWithParam<TextCase> {};

TEST_P(StatCpuTicks, AddsUtimeAndStime) {
  EXPECT_EQ(bench::ParseStatCpuTicks(GetParam().text), GetParam().expected);
}

// The sum is 1234 + 56 = 1290 ticks. With the name (a) b (c) the fields have to be counted from
// the last closing parenthesis, as counting from the first would shift them by two. The value 12x4
// must be refused, not read as 12.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatCpuTicks,
    testing::Values(
        TextCase{"plain_name", "4711 (melvik-test)" + kStatTail, 1290},
        TextCase{"name_with_blanks_and_parentheses", "4711 (a) b (c)" + kStatTail, 1290},
        TextCase{"cut_before_stime", "4711 (x) S 1 1 1 0 -1 4194560 2113 0 0 0 1234", std::nullopt},
        TextCase{"no_name", "4711 S 1 1", std::nullopt},
        TextCase{"utime_not_a_number", "4711 (x) S 1 1 1 0 -1 4194560 2113 0 0 0 12x4 56 0",
                 std::nullopt},
        TextCase{"empty", "", std::nullopt}),
    CaseName);

class ResidentBytes : public testing::TestWithParam<TextCase> {};

TEST_P(ResidentBytes, ReadsVmRssInKiB) {
  EXPECT_EQ(bench::ParseResidentBytes(GetParam().text), GetParam().expected);
}

// The unit is 1024 bytes, so 4 kB gives 4096; a line with another unit is refused rather than
// scaled.
INSTANTIATE_TEST_SUITE_P(
    Status, ResidentBytes,
    testing::Values(TextCase{"among_other_keys",
                             "Name:\tx\nVmPeak:\t  900 kB\nVmRSS:\t   33700 kB\nThreads: 7\n",
                             33700ULL * 1024},
                    TextCase{"last_line_without_newline", "VmRSS: 4 kB", 4096},
                    TextCase{"missing", "Name:\tx\nVmSize:\t 100 kB\n", std::nullopt},
                    TextCase{"other_unit", "VmRSS:\t 4 MB\n", std::nullopt}),
    CaseName);

class SchedstatRuntime : public testing::TestWithParam<TextCase> {};

TEST_P(SchedstatRuntime, ReadsTheFirstField) {
  EXPECT_EQ(bench::ParseSchedstatRuntime(GetParam().text), GetParam().expected);
}

// A minus sign is refused, so that -5 cannot wrap to a huge unsigned value.
INSTANTIATE_TEST_SUITE_P(Schedstat, SchedstatRuntime,
                         testing::Values(TextCase{"three_fields", "98298100 138497 2\n", 98298100},
                                         TextCase{"empty", "", std::nullopt},
                                         TextCase{"not_a_number", "-5 1 1\n", std::nullopt}),
                         CaseName);

struct CountersCase {
  const char* name;
  std::string text;
  std::optional<bench::CpuCounters> expected;
};

class CpuCounters : public testing::TestWithParam<CountersCase> {};

TEST_P(CpuCounters, SumsTheFirstEightFieldsAndKeepsSteal) {
  const auto counters = bench::ParseCpuCounters(GetParam().text);
  ASSERT_EQ(counters.has_value(), GetParam().expected.has_value());
  if (!counters) return;
  EXPECT_EQ(counters->total, GetParam().expected->total);
  EXPECT_EQ(counters->steal, GetParam().expected->steal);
}

// In the first case 100 + 2 + 30 + 500 + 4 + 0 + 6 + 50 = 692, with the last two fields left out.
// The key must be cpu alone, so cpu0 does not match, and seven fields are too few because steal is
// the eighth.
INSTANTIATE_TEST_SUITE_P(
    ProcStat, CpuCounters,
    testing::Values(
        // guest and guest_nice are part of user and nice already.
        CountersCase{"with_guest_fields", "cpu  100 2 30 500 4 0 6 50 70 1\ncpu0 1 2 3\n",
                     bench::CpuCounters{692, 50}},
        CountersCase{"without_guest_fields", "cpu 1 1 1 1 1 1 1 3\n", bench::CpuCounters{10, 3}},
        CountersCase{"a_single_cpu_line_only", "cpu0 1 1 1 1 1 1 1 3\n", std::nullopt},
        CountersCase{"too_short", "cpu 1 2 3 4 5 6 7\n", std::nullopt}),
    [](const testing::TestParamInfo<CountersCase>& info) { return info.param.name; });

struct StealCase {
  const char* name;
  bench::CpuCounters before;
  bench::CpuCounters after;
  double percent;
};

class Steal : public testing::TestWithParam<StealCase> {};

TEST_P(Steal, IsTheStolenShareOfTheTimeBetween) {
  EXPECT_DOUBLE_EQ(bench::StealPercent(GetParam().before, GetParam().after), GetParam().percent);
}

// From {1000, 100} to {2000, 300} steal grows by 200 of 1000, which is 20 percent. A total that
// stands still or falls gives 0, not a division by zero or a share of a negative span.
INSTANTIATE_TEST_SUITE_P(
    Readings, Steal,
    testing::Values(StealCase{"a_fifth", {1000, 100}, {2000, 300}, 20.0},
                    StealCase{"none", {1000, 100}, {1500, 100}, 0.0},
                    StealCase{"no_time_passed", {1000, 100}, {1000, 100}, 0.0},
                    StealCase{"counters_went_back", {1000, 100}, {900, 50}, 0.0}),
    [](const testing::TestParamInfo<StealCase>& info) { return info.param.name; });

}  // namespace
