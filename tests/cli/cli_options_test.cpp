/*
 * Feeds command lines to cli::ParseCommandLine and checks what comes back: the options of an
 * accepted line, the help or version flag, or the error of a refused one. Parse cuts a written
 * line at white space, so the cases read as a user would type them. Accepted lines are checked
 * option by option; refused ones come mostly from a table whose rows hold the text that the error
 * must contain.
 */
#include "cli_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "rate_table.h"

namespace {

// The views given to the parser point into storage, which is gone when this returns, so nothing a
// test reads from the result may refer to the arguments. There is no quoting: a value with a space
// in it cannot be written this way, and an empty line gives no arguments at all.
cli::ParsedCommandLine Parse(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> storage;
  for (std::string word; words >> word;) storage.push_back(word);
  // Taken only once storage is full, since a vector that grows moves its strings and would leave
  // earlier views dangling.
  const std::vector<std::string_view> args(storage.begin(), storage.end());
  return cli::ParseCommandLine(args);
}

TEST(CliOptions, LinkDefaultsAreTheWindowsDesignValues) {
  const auto parsed = Parse("link --device /dev/ttyUSB0");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const cli::CliOptions& o = *parsed.options;
  EXPECT_EQ(o.command, cli::Command::Link);
  EXPECT_EQ(o.device, "/dev/ttyUSB0");
  EXPECT_TRUE(o.port.empty());
  EXPECT_EQ(o.speed, 38400);
  EXPECT_EQ(o.registerNumber, 1);
  // The rate is kept as an item of the rate table, not as milliseconds, so StartInterval has to
  // turn it back into 300.
  EXPECT_EQ(linkrate::StartInterval(o.rate.item), 300U);
  EXPECT_EQ(o.rate.token, "300");
  // Count, duration and expectOk test false when not given. That cannot be mistaken for a given
  // zero, because the refusal table below has 0 turned down for all three.
  EXPECT_FALSE(o.count);
  EXPECT_FALSE(o.durationSeconds);
  EXPECT_FALSE(o.json);
  EXPECT_FALSE(o.trace);
  EXPECT_FALSE(o.expectOk);
}

// The line mixes the accepted spellings: an option before the command, values after a space and
// after an equals sign, and a port in small letters that comes back as COM3.
TEST(CliOptions, LinkOptionsReachTheRun) {
  const auto parsed = Parse(
      "--json link --port com3 --speed=9600 --register 16 --rate 25 --count 20 --trace "
      "--expect-ok=18");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const cli::CliOptions& o = *parsed.options;
  EXPECT_EQ(o.port, "COM3");
  EXPECT_EQ(o.speed, 9600);
  EXPECT_EQ(o.registerNumber, 16);
  EXPECT_EQ(linkrate::StartInterval(o.rate.item), 25U);
  EXPECT_EQ(o.count, 20);
  EXPECT_TRUE(o.json);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.expectOk, 18);
}

struct RateCase {
  const char* value;
  // Index into the rate table. The numeric rates start at 25 and rise by 25, so 275 is item (275 -
  // 25) / 25 = 10.
  int item;
};

class CliRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(CliRate, NamesTheItemOfTheWindowsRateTable) {
  const auto parsed = Parse(std::string("link --device /dev/x --rate ") + GetParam().value);
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->rate.item, GetParam().item);
  // The token keeps the rate as it was typed, next to the item it was resolved to.
  EXPECT_EQ(parsed.options->rate.token, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Rates, CliRate,
                         ::testing::Values(RateCase{"25", 0}, RateCase{"275", 10},
                                           RateCase{"500", linkrate::kSlowIndex},
                                           RateCase{"random", linkrate::kRandomIndex},
                                           RateCase{"continuous", linkrate::kContinuousIndex}),
                         [](const auto& info) { return testsupport::CaseName(info.param.value); });

TEST(CliOptions, ScaleDefaultsAndOptions) {
  const auto defaults = Parse("scale --port COM9");
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_EQ(defaults.options->command, cli::Command::Scale);
  EXPECT_EQ(defaults.options->weight, "000,000");
  EXPECT_EQ(defaults.options->timeoutSeconds, 10);

  // A timeout of 0 is a valid value, unlike a count or duration of 0; the refusals below start at
  // -1.
  const auto given =
      Parse("scale --device /dev/x --weight 012,500 --timeout 0 --duration 60 --expect-requests 5");
  ASSERT_TRUE(given.options) << given.error;
  EXPECT_EQ(given.options->weight, "012,500");
  EXPECT_EQ(given.options->timeoutSeconds, 0);
  EXPECT_EQ(given.options->durationSeconds, 60);
  EXPECT_EQ(given.options->expectRequests, 5);
}

// Each line but the last has something that would be refused by itself: an unknown option, no
// command, or a count that is no number. Help and version must be found all the same, but not
// behind a bare --.
TEST(CliOptions, HelpAndVersionWinOverTheRest) {
  EXPECT_TRUE(Parse("link --bogus -h").help);
  EXPECT_TRUE(Parse("--help").help);
  EXPECT_TRUE(Parse("scale --version --count x").version);
  EXPECT_FALSE(Parse("link --device /dev/x -- --help").help) << "-- ends the options";
}

TEST(CliOptions, AValueWithAControlCharacterIsRefusedOnOneLine) {
  // Built by hand, because Parse would split the value at its line feed.
  const std::vector<std::string_view> args{"link", "--device", "/dev/x", "--count", "5\n6\x7f"};
  const auto parsed = cli::ParseCommandLine(args);
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.error.find('\x7f'), std::string::npos) << parsed.error;
  // Control characters must appear as hexadecimal escapes: the line feed as \x0A and the byte 7F
  // as \x7F, with the 5 and 6 around them unchanged.
  EXPECT_NE(parsed.error.find("5\\x0A6\\x7F"), std::string::npos) << parsed.error;
}

struct BadCase {
  const char* name;
  const char* line;
  // Searched for as a plain substring, so the rest of the wording may change freely.
  const char* named;  // what the error line must name
};

class CliBadOption : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadOption, IsRefusedWithOneLineNamingIt) {
  const auto parsed = Parse(GetParam().line);
  EXPECT_FALSE(parsed.options);
  EXPECT_FALSE(parsed.help);
  EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
}

// Many rows sit just past an edge. COM0 and COM10 lie outside the single-digit ports, and register
// 17 follows the accepted 16. The count 2147483648 is one more than a signed 32-bit integer holds.
// A timeout of 2147484 seconds is 2147484000 milliseconds, which is over 2147483647, while 2147483
// seconds would still fit. Where two options clash, as with count and duration, the error must
// name the second one.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CliBadOption,
    ::testing::Values(
        BadCase{"NoCommand", "", "link или scale"},
        BadCase{"UnknownCommand", "poll --device /dev/x", "poll"},
        BadCase{"TwoCommands", "link scale --device /dev/x", "scale"},
        BadCase{"UnknownOption", "link --device /dev/x --loud", "--loud"},
        BadCase{"ShortOption", "link --device /dev/x -c 5", "-c"},
        BadCase{"GivenTwice", "link --device /dev/x --json --json", "--json"},
        BadCase{"MissingValue", "link --device /dev/x --count", "--count"},
        BadCase{"ValueOnAFlag", "link --device /dev/x --trace=yes", "--trace"},
        BadCase{"NoPort", "link --count 5", "--port"},
        BadCase{"PortAndDevice", "link --port COM1 --device /dev/x", "--device"},
        BadCase{"PortZero", "link --port COM0", "--port"},
        BadCase{"PortTen", "link --port COM10", "--port"},
        BadCase{"PortPath", "link --port /dev/ttyS0", "--port"},
        BadCase{"EmptyDevice", "link --device=", "--device"},
        BadCase{"SpeedNotInTheList", "link --device /dev/x --speed 1000", "--speed"},
        BadCase{"SpeedNotANumber", "link --device /dev/x --speed fast", "--speed"},
        BadCase{"RegisterTooHigh", "link --device /dev/x --register 17", "--register"},
        BadCase{"RegisterNegative", "link --device /dev/x --register -1", "--register"},
        BadCase{"RateOffTheTable", "link --device /dev/x --rate 40", "--rate"},
        BadCase{"RateOne", "link --device /dev/x --rate 1", "--rate"},
        BadCase{"RateWord", "link --device /dev/x --rate fast", "--rate"},
        BadCase{"CountZero", "link --device /dev/x --count 0", "--count"},
        BadCase{"CountTrailingText", "link --device /dev/x --count 5x", "--count"},
        BadCase{"CountTooLarge", "link --device /dev/x --count 2147483648", "--count"},
        BadCase{"DurationZero", "link --device /dev/x --duration 0", "--duration"},
        BadCase{"CountAndDuration", "link --device /dev/x --count 5 --duration 5", "--duration"},
        BadCase{"ExpectOkZero", "link --device /dev/x --expect-ok 0", "--expect-ok"},
        BadCase{"ScaleOptionForLink", "link --device /dev/x --weight 012,500", "--weight"},
        BadCase{"LinkOptionForScale", "scale --device /dev/x --speed 4800", "--speed"},
        BadCase{"ExpectOkForScale", "scale --device /dev/x --expect-ok 1", "--expect-ok"},
        BadCase{"WeightWithoutComma", "scale --device /dev/x --weight 012500", "--weight"},
        BadCase{"WeightShort", "scale --device /dev/x --weight 12,5", "--weight"},
        BadCase{"WeightLetters", "scale --device /dev/x --weight 0a2,500", "--weight"},
        BadCase{"TimeoutNegative", "scale --device /dev/x --timeout -1", "--timeout"},
        BadCase{"TimeoutPastTheWatchdog", "scale --device /dev/x --timeout 2147484", "--timeout"},
        BadCase{"ExpectRequestsZero", "scale --device /dev/x --expect-requests 0",
                "--expect-requests"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
