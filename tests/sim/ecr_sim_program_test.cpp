// ecr-sim as a program: started as a child process, driven through its pseudo-terminal, and
// stopped by its PID.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "hand_frames.h"
#include "posix_pc_port.h"

namespace {

using namespace simtest;
using namespace std::chrono_literals;
using testsupport::Bytes;
using testsupport::ChildProcess;
using testsupport::Join;
using testsupport::kAcknowledgement;
using testsupport::kClosingSequence;
using testsupport::kReplyFor123456;
using testsupport::kWeightRequest;
using testsupport::Repeat;
using testsupport::RequestFrame;

// These are upper limits for a slow machine, unlike kQuietWait below, which a test expects to run
// out in full.
constexpr auto kStartWait = 5s;
constexpr auto kExitWait = 5s;
constexpr auto kReplyWait = 2s;
// Long enough for a program that was going to end to have ended.
constexpr auto kQuietWait = 300ms;
// The reply for the identification 123456: 0x0A, the six digits, 0x0D, then their sum with the low
// byte first. 0x31 + ... + 0x36 = 0x0135, which goes out as 35 01.
const Bytes kGoodReply = {0x0A, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x0D, 0x35, 0x01};

// ecr-sim with args, its stdout and stderr on pipes.
testsupport::SpawnOptions EcrSim(const std::vector<std::string>& args) {
  // argv[0] is the program itself, so the test's own arguments are appended after it. Without the
  // captured output there would be no slave path to read in Launch and no summary to search.
  testsupport::SpawnOptions options;
  options.argv = {ECR_SIM_PATH};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.captureOutput = true;
  return options;
}

// Runs one ecr-sim per test and plays the PC at the other end of its pseudo-terminal. Launch must
// come first, since child_ and pc_ are empty until then. Members are destroyed in reverse order,
// so the PC's port goes before the child process.
class EcrSimProgram : public ::testing::Test {
 protected:
  // Starts ecr-sim with args and opens the PC's end of the slave path it prints first.
  void Launch(const std::vector<std::string>& args) {
    child_.emplace(EcrSim(args));
    ASSERT_TRUE(child_->Started()) << child_->Error();
    // The path is known only to the program, so its first line of output is both the address to
    // open and the sign that the pseudo-terminal exists.
    const auto line = child_->ReadLine(kStartWait);
    ASSERT_TRUE(line) << "no slave path; stderr: " << child_->Stderr();
    slavePath_ = *line;
    struct stat info {};
    // Makes sure the line names a character device before it is opened, so that a stray message on
    // stdout fails here with its text shown.
    ASSERT_EQ(::stat(slavePath_.c_str(), &info), 0) << slavePath_;
    ASSERT_TRUE(S_ISCHR(info.st_mode));
    pc_ = OpenPcPort(slavePath_);
    ASSERT_TRUE(pc_);
  }

  // Gives the exit code, or -1 when the program has not ended within kExitWait; -1 matches none of
  // the codes expected here, so the caller's comparison fails too. EXPECT is used because
  // GoogleTest's ASSERT macros cannot stand in a function that returns a value.
  int StopWith(int signal) {
    EXPECT_TRUE(child_->Signal(signal));
    const auto status = child_->WaitForExit(kExitWait);
    EXPECT_TRUE(status) << "ecr-sim did not end";
    return status.value_or(-1);
  }

  std::optional<ChildProcess> child_;
  std::string slavePath_;
  std::unique_ptr<PcPort> pc_;
};

struct SignalCase {
  const char* name;
  int signal;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with WithParamInterface because TestWithParam already derives from
// testing::Test, and EcrSimProgram would bring in a second copy of that base.
class EcrSimStopTest : public EcrSimProgram, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EcrSimStopTest, AnswersAPollAndPrintsItsSummaryWhenStopped) {
  Launch({"register", "--pty"});
  ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
  // The reply is read in full before the acknowledgement is sent, which keeps the exchange in the
  // order of a real poll.
  EXPECT_EQ(pc_->ReadUpTo(kGoodReply.size(), kReplyWait).bytes, kGoodReply);
  ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  // Written just before the signal: the program still counts it.
  ASSERT_TRUE(pc_->Write(kClosingSequence, true));

  EXPECT_EQ(StopWith(GetParam().signal), 0);
  const std::string& out = child_->Stdout();
  // The character after each number matters: "requests 1 " does not match a count of 10 or 12, and
  // the commas below do the same work.
  EXPECT_NE(out.find("requests 1 "), std::string::npos) << out;
  EXPECT_NE(out.find("acknowledgements 1,"), std::string::npos) << out;
  EXPECT_NE(out.find("closings 1,"), std::string::npos) << out;
  EXPECT_NE(out.find("malformed 0"), std::string::npos) << out;
  EXPECT_NE(out.find("latency ms (1)"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Signals, EcrSimStopTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM},
                                           SignalCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcrSimProgram, FaultAndIdentificationFromTheCommandLine) {
  Launch({"register", "--pty", "--id", "ABCDEF", "--fault", "no-checksum", "--number", "4"});
  // The register was given number 4, so the request for 3 must stay unanswered and be counted
  // under other numbers. A reply to it would show up as extra bytes in the comparison below.
  ASSERT_TRUE(pc_->Write(RequestFrame(3), true));
  ASSERT_TRUE(pc_->Write(RequestFrame(4), true));
  // 0x41 + ... + 0x46 = 0x0195: only the low byte goes out.
  const Bytes expected = {0x0A, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x0D, 0x95};
  // Reads until the line falls silent instead of asking for nine bytes, because a read of a fixed
  // length would stop before a second checksum byte or a second reply and miss it.
  EXPECT_EQ(pc_->ReadUntilQuiet(150ms, kReplyWait).bytes, expected);
  EXPECT_EQ(StopWith(SIGTERM), 0);
  EXPECT_NE(child_->Stdout().find("other numbers 1"), std::string::npos) << child_->Stdout();
  EXPECT_NE(child_->Stdout().find("no-checksum 1"), std::string::npos) << child_->Stdout();
}

TEST_F(EcrSimProgram, TraceShowsBothDirectionsInHex) {
  Launch({"register", "--pty", "--trace"});
  ASSERT_TRUE(pc_->Write(RequestFrame(12)));
  EXPECT_EQ(pc_->ReadUpTo(kGoodReply.size(), kReplyWait).bytes, kGoodReply);
  EXPECT_EQ(StopWith(SIGTERM), 0);
  const std::string& trace = child_->Stderr();
  // Number 12 travels as the ASCII digits 31 32. Searching from " ms]" leaves out the time, which
  // differs on each run, but the whole request has to appear in one trace line.
  EXPECT_NE(trace.find(" ms] from PC: FF FF FF FF FF FF FF FF FF FF 11 11 31 32 FF"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(" ms]   to PC: 0A 31 32 33 34 35 36 0D 35 01"), std::string::npos) << trace;
}

// The wall-clock time of a trace line, read back as seconds since the epoch; empty when the
// line does not begin with "YYYY-MM-DDTHH:MM:SS.mmm+hh:mm [".
std::optional<std::time_t> WallClockOf(const std::string& line) {
  std::tm fields{};
  int milliseconds = 0;
  char sign = 0;
  int offsetHours = 0;
  int offsetMinutes = 0;
  int consumed = 0;
  // %n is not counted in the result, so a full match gives 10 for the seven numbers, the sign and
  // the two offset fields. consumed stays 0 unless the text up to the bracket matched. 31 is the
  // exact width: 19 for date and time, 4 for the milliseconds, 1 for the sign, 5 for the offset
  // and 2 for " [". This also catches a field without its leading zero, which %2d alone would
  // accept.
  if (std::sscanf(line.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c%2d:%2d [%n", &fields.tm_year,
                  &fields.tm_mon, &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec,
                  &milliseconds, &sign, &offsetHours, &offsetMinutes, &consumed) != 10 ||
      consumed != 31 || (sign != '+' && sign != '-')) {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  // The sign applies to hours and minutes together: -03:30 gives -12600. timegm takes the fields
  // as UTC, so the offset is subtracted: 12:00 at +03:00 becomes 09:00 UTC.
  const int offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
  return ::timegm(&fields) - offset;
}

TEST_F(EcrSimProgram, TraceLinesBeginWithTheWallClockTime) {
  // Taken before the start and again after the exit, so each trace line must fall between the two.
  // Whole seconds are enough: WallClockOf drops the milliseconds, just as std::time does.
  const std::time_t before = std::time(nullptr);
  Launch({"register", "--pty", "--trace"});
  ASSERT_TRUE(pc_->Write(RequestFrame(1)));
  EXPECT_EQ(pc_->ReadUpTo(kGoodReply.size(), kReplyWait).bytes, kGoodReply);
  EXPECT_EQ(StopWith(SIGTERM), 0);
  const std::time_t after = std::time(nullptr);

  std::istringstream lines(child_->Stderr());
  std::size_t traced = 0;
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    const auto time = WallClockOf(line);
    // Each line on stderr must carry a time, so any other message printed there during the run
    // fails the test.
    ASSERT_TRUE(time);
    EXPECT_GE(*time, before);
    EXPECT_LE(*time, after);
    ++traced;
  }
  // Without this count the loop would pass on an empty stderr.
  EXPECT_GE(traced, 2u) << "a line for each direction";
}

// One run that is stopped before the two expected polls are complete; name also becomes the end of
// the test's name.
struct ExpectPollsCase {
  const char* name;
  int acknowledgedPolls;  // by the test, playing the PC
  int exitCode;
  const char* stderrMentions;
};

void PrintTo(const ExpectPollsCase& c, std::ostream* os) { *os << c.name; }

class EcrSimExpectPollsTest : public EcrSimProgram,
                              public ::testing::WithParamInterface<ExpectPollsCase> {};

TEST_P(EcrSimExpectPollsTest, ExitsNonZeroWhenThePcAcknowledgedTooFewPolls) {
  const ExpectPollsCase& c = GetParam();
  Launch({"register", "--pty", "--expect-polls=2"});
  // With acknowledgedPolls at 0 the loop is skipped and the program is stopped without having seen
  // a request.
  for (int poll = 0; poll < c.acknowledgedPolls; ++poll) {
    ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
    ASSERT_EQ(pc_->ReadUpTo(kGoodReply.size(), kReplyWait).bytes, kGoodReply);
    ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  }
  EXPECT_EQ(StopWith(SIGTERM), c.exitCode);
  EXPECT_NE(child_->Stderr().find(c.stderrMentions), std::string::npos) << child_->Stderr();
  // Falling short changes the exit code but must not cost the summary.
  EXPECT_NE(child_->Stdout().find("register summary"), std::string::npos) << child_->Stdout();
}

// Both cases stay below 2, because a register that reaches its number ends by itself and leaves
// nothing to signal; the next test covers that.
INSTANTIATE_TEST_SUITE_P(
    Polls, EcrSimExpectPollsTest,
    ::testing::Values(ExpectPollsCase{"OneShort", 1, 3,
                                      "expected at least 2 acknowledged polls, saw 1"},
                      ExpectPollsCase{"None", 0, 3, "saw 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcrSimProgram, RegisterEndsByItselfOnceThePcAcknowledgedTheExpectedPolls) {
  Launch({"register", "--pty", "--expect-polls", "2"});
  for (int poll = 1; poll <= 2; ++poll) {
    ASSERT_TRUE(pc_->Write(RequestFrame(1), true));
    ASSERT_EQ(pc_->ReadUpTo(kGoodReply.size(), kReplyWait).bytes, kGoodReply);
    if (poll == 1) {
      // An empty result is the wanted one here: after the first reply, not yet acknowledged, the
      // program must still be running.
      EXPECT_FALSE(child_->WaitForExit(kQuietWait)) << "ended before the expected polls";
    }
    ASSERT_TRUE(pc_->Write(kAcknowledgement, true));
  }
  // No signal is sent, so the exit has to follow from the second acknowledgement.
  const auto status = child_->WaitForExit(kExitWait);
  ASSERT_TRUE(status) << "still running after the expected polls";
  EXPECT_EQ(*status, 0) << child_->Stderr();
  EXPECT_NE(child_->Stdout().find("acknowledgements 2,"), std::string::npos) << child_->Stdout();
}

TEST_F(EcrSimProgram, ScaleClientEndsByItselfAfterItsCount) {
  Launch(
      {"scale-client", "--pty", "--count", "2", "--period", "100", "--expect-weight", "123,456"});
  for (int i = 0; i < 2; ++i) {
    // Each request is awaited before its reply is written, so a reply cannot arrive ahead of the
    // question it belongs to.
    ASSERT_EQ(pc_->ReadUpTo(kWeightRequest.size(), kReplyWait).bytes, kWeightRequest);
    ASSERT_TRUE(pc_->Write(kReplyFor123456));
  }
  const auto status = child_->WaitForExit(kExitWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  EXPECT_NE(child_->Stdout().find("right 2, wrong 0, missing 0"), std::string::npos)
      << child_->Stdout();
}

struct ExpectWeightCase {
  const char* name;
  std::vector<Bytes> replies;  // the PC's reply to each request; empty: it stays silent
  int exitCode;
};

void PrintTo(const ExpectWeightCase& c, std::ostream* os) { *os << c.name; }

class EcrSimExpectWeightTest : public EcrSimProgram,
                               public ::testing::WithParamInterface<ExpectWeightCase> {};

TEST_P(EcrSimExpectWeightTest, ExitsNonZeroOnAWrongOrMissingReply) {
  const ExpectWeightCase& c = GetParam();
  // The number of replies sets --count, so the program ends by itself when the row is used up. A
  // silent turn costs it the 100 ms of --timeout.
  Launch({"scale-client", "--pty", "--count", std::to_string(c.replies.size()), "--period=100",
          "--timeout=100", "--expect-weight=123,456"});
  for (const Bytes& reply : c.replies) {
    ASSERT_EQ(pc_->ReadUpTo(kWeightRequest.size(), kReplyWait).bytes, kWeightRequest);
    if (!reply.empty()) {
      ASSERT_TRUE(pc_->Write(reply));
    }
  }
  const auto status = child_->WaitForExit(kExitWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, c.exitCode) << child_->Stderr();
  // Compares two truth values: the message must be there when the exit code is not 0 and must be
  // absent when it is 0.
  EXPECT_EQ(child_->Stderr().find("expected weight 123,456") != std::string::npos, c.exitCode != 0)
      << child_->Stderr();
}

// Made of the ASCII digit 0 (0x30) throughout, this serves as the wrong answer where 123,456 is
// expected.
const Bytes kReplyFor000000 = Join({Repeat(6, 0x30), Repeat(11, 0x30)});

// A single wrong or missing reply is enough for exit code 3, whether it comes last or, as in
// OneMissing, first with a right one after it.
INSTANTIATE_TEST_SUITE_P(
    Replies, EcrSimExpectWeightTest,
    ::testing::Values(ExpectWeightCase{"AllRight", {kReplyFor123456, kReplyFor123456}, 0},
                      ExpectWeightCase{"OneWrong", {kReplyFor123456, kReplyFor000000}, 3},
                      ExpectWeightCase{"OneMissing", {{}, kReplyFor123456}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcrSimProgram, ScaleClientTakesRequestsThePcDoesNotReadOffTheLine) {
  Launch({"scale-client", "--pty", "--count", "2", "--period", "100", "--timeout", "100"});
  const auto status = child_->WaitForExit(kExitWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
  // The PC's end is open but nobody reads from it. Such requests are counted as unread and not as
  // missing replies, which is why missing is 0 in the next check.
  EXPECT_NE(child_->Stdout().find("requests 2 (malformed 0, unread by the PC 2)"),
            std::string::npos)
      << child_->Stdout();
  EXPECT_NE(child_->Stdout().find("right 0, wrong 0, missing 0"), std::string::npos)
      << child_->Stdout();
  // The read waits 100 ms for a single byte, and getting none shows that both requests were taken
  // back.
  EXPECT_TRUE(pc_->ReadUpTo(1, 100ms).bytes.empty()) << "a request was left on the line";
}

struct InvocationCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* stdoutMentions;
  const char* stderrMentions;
};

// ctest lists the case by its name instead of its bytes.
void PrintTo(const InvocationCase& c, std::ostream* os) { *os << c.name; }

// Does without EcrSimProgram, whose Launch waits for a slave path: these runs end by themselves
// and are judged by exit code and output.
class EcrSimInvocationTest : public ::testing::TestWithParam<InvocationCase> {};

TEST_P(EcrSimInvocationTest, ExitsWithItsCodeAndWords) {
  const InvocationCase& c = GetParam();
  ChildProcess child(EcrSim(c.args));
  ASSERT_TRUE(child.Started()) << child.Error();
  const auto status = child.WaitForExit(kExitWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, c.exitCode);
  EXPECT_NE(child.Stdout().find(c.stdoutMentions), std::string::npos) << child.Stdout();
  EXPECT_NE(child.Stderr().find(c.stderrMentions), std::string::npos) << child.Stderr();
}

// The codes fall into groups: 0 for help and version, 1 for a device that cannot serve as the
// line, 2 for a command line that is refused. The 3 of the tests above is kept apart for unmet
// expectations. /dev/null suits the device cases because it exists on POSIX systems and is a
// character device, yet not a terminal.
INSTANTIATE_TEST_SUITE_P(
    Invocations, EcrSimInvocationTest,
    ::testing::Values(
        InvocationCase{"Help", {"--help"}, 0, "usage: ecr-sim ROLE", ""},
        InvocationCase{"ShortHelp", {"-h"}, 0, "usage: ecr-sim ROLE", ""},
        InvocationCase{"Version", {"--version"}, 0, "ecr-sim ", ""},
        InvocationCase{"RepeatedOption", {"register", "--pty", "--pty"}, 2, "", "given twice"},
        InvocationCase{
            "ValueAfterEquals", {"register", "--device=/dev/null"}, 1, "", "not a terminal"},
        InvocationCase{"NoArguments", {}, 2, "", "a role is needed"},
        InvocationCase{"UnknownOption", {"register", "--pty", "--loud"}, 2, "", "--loud"},
        InvocationCase{"DeviceThatIsNoTerminal",
                       {"register", "--device", "/dev/null"},
                       1,
                       "",
                       "not a terminal"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
