/*
 * Checks how the words of a command line become a role with its options, a request for help or for
 * the version, or an error text. The tests hand a whole line to Parse, which splits it into words
 * and passes them to sim::ParseCommandLine. An accepted line is judged field by field on the
 * returned options, a refused one by a fragment of its error, so the wording around that fragment
 * is free to change.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

using namespace std::chrono_literals;

// Splits at white space and knows no quoting, so a line here cannot hold a value with a space in
// it, and an empty value has to be written as --extra= rather than as a word of its own.
// Pseudo-terminals count as offered unless a test says otherwise, whatever the platform running it
// has.
sim::ParsedCommandLine Parse(const std::string& line,
                             sim::PseudoTerminals pseudoTerminals = sim::PseudoTerminals::Offered) {
  std::istringstream words(line);
  std::vector<std::string> storage;
  for (std::string word; words >> word;) {
    storage.push_back(word);
  }
  // The views point into storage, so they are made after the last push_back: a growing vector
  // moves its strings, and short ones carry their characters with them. storage ends with this
  // function while the tests read the result later, so the parsed options must own their texts.
  const std::vector<std::string_view> args(storage.begin(), storage.end());
  return sim::ParseCommandLine(args, pseudoTerminals);
}

TEST(CommandLine, RegisterOptionsReachTheRegister) {
  const auto parsed = Parse(
      "register --pty --id 654321 --extra XY --number 7 --delay 25 --fault trailing --seed 9 "
      "--baud 1200 --trace");
  // Stops on a refused line, because reading an empty optional below would be undefined; the
  // parser's error then explains the failure.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const sim::ProgramOptions& o = *parsed.options;
  EXPECT_EQ(o.role, sim::Role::Register);
  EXPECT_TRUE(o.pty);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.registerConfig.identification, "654321");
  EXPECT_EQ(o.registerConfig.extra, "XY");
  EXPECT_EQ(o.registerConfig.number, 7);
  EXPECT_EQ(o.registerConfig.delay, 25ms);
  // A fault given by name sets the kind and leaves the random flag off; --fault random, tested
  // further down, sets the flag.
  EXPECT_EQ(o.registerConfig.fault.fault, sim::ReplyFault::Trailing);
  EXPECT_FALSE(o.registerConfig.fault.random);
  EXPECT_EQ(o.registerConfig.seed, 9u);
  EXPECT_EQ(o.registerConfig.baud, 1200);  // paced on a pseudo-terminal
  EXPECT_EQ(o.registerConfig.format, sim::kRegisterLineFormat);
}

TEST(CommandLine, RegisterDefaults) {
  const auto parsed = Parse("register --pty");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const sim::RegisterConfig& c = parsed.options->registerConfig;
  EXPECT_EQ(c.identification, "123456");
  EXPECT_FALSE(c.number);
  // The pacing rate and the speed of a serial device are separate values: without --baud the first
  // is 0, while DeviceBaud() falls back to the register's 38400.
  EXPECT_EQ(c.baud, 0);
  EXPECT_EQ(c.fault.fault, sim::ReplyFault::None);
  EXPECT_EQ(parsed.options->DeviceBaud(), 38400);
}

TEST(CommandLine, ScaleClientOptionsReachTheClient) {
  const auto parsed = Parse(
      "scale-client --device /dev/ttyS1 --period 50 --malformed 3 --expect-weight 123,456 "
      "--count 10 --timeout 80 --baud 9600 --burst 4 --pause 1500");
  ASSERT_TRUE(parsed.options) << parsed.error;
  const sim::ProgramOptions& o = *parsed.options;
  EXPECT_EQ(o.role, sim::Role::ScaleClient);
  EXPECT_EQ(o.device, "/dev/ttyS1");
  EXPECT_EQ(o.scaleConfig.period, 50ms);
  EXPECT_EQ(o.scaleConfig.malformedEvery, 3u);
  EXPECT_EQ(o.scaleConfig.expectWeight, "123,456");
  EXPECT_EQ(o.scaleConfig.count, 10u);
  EXPECT_EQ(o.scaleConfig.replyTimeout, 80ms);
  EXPECT_EQ(o.scaleConfig.burst, 4u);
  EXPECT_EQ(o.scaleConfig.pause, 1500ms);
  // On a real device --baud sets the speed of the line, whereas the register test above sees it
  // arrive as the pacing rate of a pseudo-terminal.
  EXPECT_EQ(o.DeviceBaud(), 9600);
  EXPECT_EQ(o.scaleConfig.baud, 0);  // a real line paces itself
  EXPECT_EQ(o.scaleConfig.format, sim::kScaleLineFormat);
}

TEST(CommandLine, ScaleClientDeviceDefaultsTo4800Even) {
  const auto parsed = Parse("scale-client --device /dev/ttyS0");
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->DeviceBaud(), 4800);
  EXPECT_EQ(parsed.options->format, sim::kScaleLineFormat);
}

TEST(CommandLine, RandomFaultIsAChoiceNotAKind) {
  const auto parsed = Parse("register --pty --fault random --seed 4");
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->registerConfig.fault.random);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
  // Help must win over errors as well: bogus is no role, and --number 100 is refused when it
  // stands without -h. It also wins over --version, even when it comes second.
  for (const char* line : {"--help", "-h", "register --help", "bogus --pty --help",
                           "register --number 100 -h", "--version --help"}) {
    SCOPED_TRACE(line);
    const auto parsed = Parse(line);
    EXPECT_TRUE(parsed.help);
    EXPECT_FALSE(parsed.version);
    EXPECT_FALSE(parsed.options);
  }
}

TEST(CommandLine, VersionIsAskedForOnItsOwn) {
  // cashier is refused as a role in the table below, yet --version after it still gets its answer.
  for (const char* line : {"--version", "register --pty --version", "cashier --version"}) {
    SCOPED_TRACE(line);
    const auto parsed = Parse(line);
    EXPECT_TRUE(parsed.version);
    EXPECT_FALSE(parsed.help);
    EXPECT_FALSE(parsed.options);
  }
  // rfind with position 0 can match at the very start alone, so this is a test for the prefix.
  EXPECT_EQ(sim::VersionText().rfind("ecr-sim ", 0), 0u) << sim::VersionText();
}

// The same options, however the command line spells them.
TEST(CommandLine, ValuesComeAfterAnEqualsSignOrAsTheNextWord) {
  // The role stands first, between options and last, and both ways of giving a value are mixed
  // within one line; the outcome must be the same four times.
  for (const char* line : {"register --pty --id 654321 --delay 25 --expect-polls 40",
                           "register --pty --id=654321 --delay=25 --expect-polls=40",
                           "--pty --id=654321 register --delay 25 --expect-polls=40",
                           "--id 654321 --delay=25 --expect-polls 40 --pty register"}) {
    SCOPED_TRACE(line);
    const auto parsed = Parse(line);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->role, sim::Role::Register);
    EXPECT_TRUE(parsed.options->pty);
    EXPECT_EQ(parsed.options->registerConfig.identification, "654321");
    EXPECT_EQ(parsed.options->registerConfig.delay, 25ms);
    EXPECT_EQ(parsed.options->expectPolls, 40u);
  }
}

TEST(CommandLine, AValueMayStartWithADashOrHoldAnEqualsSign) {
  // The word after --id is its value even with a dash in front, and --extra=a=b is cut at its
  // first equals sign, which leaves a=b.
  const auto parsed = Parse("register --pty --id -12=3 --extra=a=b");
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->registerConfig.identification, "-12=3");
  EXPECT_EQ(parsed.options->registerConfig.extra, "a=b");
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  const auto parsed = Parse("--pty -- register");
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->role, sim::Role::Register);
  // After it, a word that looks like an option is the role.
  EXPECT_NE(Parse("--pty -- --trace").error.find("unknown role --trace"), std::string::npos);
}

TEST(CommandLine, AnEmptyValueAfterTheEqualsSignIsStillAValue) {
  // An empty value differs from a missing one, and the option decides whether it will do: --extra
  // accepts it, --device refuses it for want of a path.
  const auto parsed = Parse("register --pty --extra=");
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->registerConfig.extra, "");
  EXPECT_NE(Parse("register --device=").error.find("--device takes a path"), std::string::npos);
}

// Windows has no pseudo-terminals: --pty is a usage error there, and a COM port is the line.
TEST(CommandLine, WithoutPseudoTerminalsPtyIsRefusedAndADeviceTaken) {
  const auto refused = Parse("register --pty --id 654321", sim::PseudoTerminals::Absent);
  EXPECT_FALSE(refused.options);
  // A result of 0 means the error begins with the option at fault, not merely that it mentions it.
  EXPECT_EQ(refused.error.find("--pty: "), 0U) << refused.error;
  EXPECT_NE(refused.error.find("--device COMn"), std::string::npos) << refused.error;
  EXPECT_EQ(refused.error.find('\n'), std::string::npos) << "one line";
  const auto taken = Parse("register --device COM12", sim::PseudoTerminals::Absent);
  ASSERT_TRUE(taken.options) << taken.error;
  EXPECT_EQ(taken.options->device, "COM12");
}

TEST(CommandLine, NoExpectationUnlessAsked) {
  const auto parsed = Parse("register --pty");
  ASSERT_TRUE(parsed.options) << parsed.error;
  // 0 stands for no expectation; it cannot be asked for, as the table below has --expect-polls 0
  // refused.
  EXPECT_EQ(parsed.options->expectPolls, 0u);
}

struct RefusedCase {
  const char* line;
  const char* errorMentions;
};

// ctest lists the case by its command line.
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << (*c.line == '\0' ? "(no arguments)" : c.line);
}

class RefusedCommandLineTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, SaysWhatIsWrong) {
  const auto parsed = Parse(GetParam().line);
  EXPECT_FALSE(parsed.options);
  // An error must not pass for a request for help, which the caller would have to tell apart.
  EXPECT_FALSE(parsed.help);
  EXPECT_NE(parsed.error.find(GetParam().errorMentions), std::string::npos) << parsed.error;
}

// The numeric rows sit on or beyond a limit, such as 0 for --baud or 60001 for --delay, or carry a
// stray character, as 7x does. Other rows pin rules between options: --burst and --pause need each
// other, an option of one role is refused for the other, and --id 1 --id=2 counts as a repeat
// despite the two spellings. --dev shows that a shortened name is not completed to --device. Case
// names are built from the lines, and GoogleTest wants them unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    ::testing::Values(
        RefusedCase{"", "role"}, RefusedCase{"cashier --pty", "cashier"},
        RefusedCase{"register", "--pty"},
        RefusedCase{"register --pty --device /dev/ttyS0", "--pty"},
        RefusedCase{"register --pty --colour", "--colour"},
        RefusedCase{"register --pty --number", "needs a value"},
        RefusedCase{"register --pty --number 100", "--number"},
        RefusedCase{"register --pty --number -1", "--number"},
        RefusedCase{"register --pty --number 7x", "--number"},
        RefusedCase{"register --pty --delay 60001", "--delay"},
        RefusedCase{"register --pty --baud 0", "--baud"},
        RefusedCase{"register --pty --fault loud", "--fault"},
        RefusedCase{"register --pty --format 9N2", "--format"},
        RefusedCase{"register --pty --period 10", "not an option of register"},
        RefusedCase{"scale-client --pty --id 1", "not an option of scale-client"},
        RefusedCase{"scale-client --pty --expect-weight 12,3456", "123,456"},
        RefusedCase{"scale-client --pty --period 0", "--period"},
        RefusedCase{"scale-client --pty --count 0", "--count"},
        RefusedCase{"scale-client --pty --burst 0 --pause 100", "--burst"},
        RefusedCase{"scale-client --pty --burst 3", "pause after each burst"},
        RefusedCase{"scale-client --pty --pause 100", "needs a burst"},
        RefusedCase{"register --pty --burst 3", "not an option of register"},
        RefusedCase{"register --pty --pty", "--pty is given twice"},
        RefusedCase{"register --pty --id 1 --id=2", "--id is given twice"},
        RefusedCase{"scale-client --pty --period 5 --period 5", "--period is given twice"},
        RefusedCase{"register --pty=yes", "--pty takes no value"},
        RefusedCase{"register --pty --trace=1", "--trace takes no value"},
        RefusedCase{"register --pty --baud=", "--baud"},
        RefusedCase{"register --pty -t", "unknown option -t"},
        RefusedCase{"register --pty --colour=red", "unknown option --colour"},
        RefusedCase{"register --dev /dev/ttyS0", "unknown option --dev"},
        RefusedCase{"register scale-client --pty", "one role only"},
        RefusedCase{"register --pty --expect-polls 0", "--expect-polls"},
        RefusedCase{"scale-client --pty --expect-polls 5", "not an option of scale-client"}),
    [](const auto& info) { return testsupport::CaseName(info.param.line); });

}  // namespace
