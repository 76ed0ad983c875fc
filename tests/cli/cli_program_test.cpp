// melvik-cli as a program, on Linux and as the Windows program under Wine, against the
// register simulator ecr-sim on a pseudo-terminal: the outcome of each fault, the JSON
// document, the exit codes, the closing sequence at Ctrl+C, the scale answer and the
// watchdog. Every process a test starts it stops by its PID.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "cli_runner.h"
#include "json_value.h"
#include "port_failure_text.h"
#include "pty_pair.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
using clitest::CliRunner;
using clitest::JsonValue;
using clitest::Platform;
using testsupport::ChildProcess;

// Upper limits, not pauses: a process that hangs fails its test instead of blocking the whole run.
constexpr auto kSimStart = 5s;
constexpr auto kSimEnd = 10s;
constexpr auto kRunLimit = 60s;

// Output is captured because the tests read two things from it: the path of the terminal at the
// start and the summary at the end.
testsupport::SpawnOptions EcrSim(const std::vector<std::string>& args) {
  testsupport::SpawnOptions options;
  options.argv = {ECR_SIM_PATH};
  options.argv.insert(options.argv.end(), args.begin(), args.end());
  options.captureOutput = true;
  return options;
}

// Takes first by value, so callers can pass a braced list and get the extended copy back.
std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Gives -1 when the object, the key or the number is missing. The counters and times looked up
// here are not negative, so a missing one fails the equality checks and the checks against zero
// without a null pointer being followed.
double NumberOf(const JsonValue& document, const std::string& object, const std::string& key) {
  const JsonValue* outer = document.Member(object);
  const JsonValue* inner = outer != nullptr ? outer->Member(key) : nullptr;
  return inner != nullptr && inner->Number() != nullptr ? *inner->Number() : -1.0;
}

// Holds the two processes of a test. The usual order is Prepare, StartSim, RunProgram, Document,
// StopSim: the program needs the terminal that StartSim reports, and the simulator's summary is
// complete only once it has ended.
class CliProgram : public ::testing::Test {
 protected:
  void Prepare(Platform platform) {
    runner_ = CliRunner::Make(platform);
    // The skip returns from Prepare only. A test that calls Prepare in its own body must look at
    // IsSkipped before it goes on.
    if (const std::string missing = runner_->Missing(); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_TRUE(folder_.Made());
  }

  // Starts ecr-sim with args (which hold --pty) and gives the line options to its terminal.
  std::vector<std::string> StartSim(const std::vector<std::string>& args) {
    sim_.emplace(EcrSim(args));
    EXPECT_TRUE(sim_->Started()) << sim_->Error();
    // The simulator's first line is the path of its terminal. Waiting for it also makes sure that
    // the terminal exists before the program tries to open it.
    const auto path = sim_->ReadLine(kSimStart);
    EXPECT_TRUE(path) << "no slave path; stderr: " << sim_->Stderr();
    return runner_->LineTo(path.value_or(""));
  }

  // The simulator's summary once it has ended (by itself, or by SIGTERM when still running).
  std::string StopSim() {
    if (sim_->Running()) sim_->Signal(SIGTERM);
    // Kept in a member, because a scale test also checks the simulator's exit code. The output is
    // read after this wait so that the summary is whole.
    simExit_ = sim_->WaitForExit(kSimEnd);
    EXPECT_TRUE(simExit_) << "ecr-sim did not end";
    return sim_->Stdout();
  }

  // Leaves the program running, for tests that send it a signal; RunProgram is the form that
  // waits.
  void StartProgram(const std::vector<std::string>& args) {
    program_.emplace(runner_->Program(args, folder_.Path().string()));
    ASSERT_TRUE(program_->Started()) << program_->Error();
  }

  int RunProgram(const std::vector<std::string>& args) {
    StartProgram(args);
    const auto status = program_->WaitForExit(kRunLimit);
    EXPECT_TRUE(status) << "melvik-cli did not end";
    // No test expects -1, so a run that did not end in time also fails the caller's comparison of
    // exit codes.
    return status.value_or(-1);
  }

  // Call it once the program has ended, since it parses the standard output as one document. If
  // that fails, the failure is recorded with both outputs and the caller gets a JSON null.
  JsonValue Document() const {
    std::string error;
    auto value = clitest::ParseJson(program_->Stdout(), &error);
    EXPECT_TRUE(value) << error << "\nstdout: " << program_->Stdout()
                       << "\nstderr: " << program_->Stderr();
    return value.value_or(JsonValue{nullptr});
  }

  // Members are destroyed in reverse order: the program goes before the simulator it talks to, and
  // the folder the program runs in outlasts both.
  std::unique_ptr<CliRunner> runner_;
  testsupport::TempFolder folder_{"melvik-cli-test"};
  std::optional<ChildProcess> sim_;
  std::optional<int> simExit_;
  std::optional<ChildProcess> program_;
};

// ---- the outcome of each fault of the simulator ---------------------------------------------

struct FaultCase {
  // Passed to the simulator as it stands and also used in the test's name.
  const char* fault;
  std::map<std::string, int> counters;  // of three polls; the rest are 0
  // 0 only in the rows where all three polls are Ok. The row with one Ok and two BadReply still
  // expects 3.
  int exitCode;
};

// The counters of each row add up to 3, the number of polls the test asks for; a new row has to
// keep to that.
const FaultCase kFaultCases[] = {
    {"none", {{"Ok", 3}}, 0},
    {"silent", {{"NoReply", 3}}, 3},
    {"bad-start", {{"BadReply", 3}}, 3},
    {"no-cr", {{"NoBlockEnd", 3}}, 3},
    {"no-checksum", {{"NoChecksum", 3}}, 3},
    {"ff-noise", {{"Ok", 3}}, 0},
    {"endless", {{"NoBlockEnd", 3}}, 3},
    // Acknowledged, and each of the two bytes behind it is the wrong start of a later poll.
    {"trailing", {{"Ok", 1}, {"BadReply", 2}}, 3},
};

// Runs every fault on both platforms: 8 faults and 2 platforms make 16 tests.
class CliFaultTest : public CliProgram,
                     public ::testing::WithParamInterface<std::tuple<Platform, FaultCase>> {};

TEST_P(CliFaultTest, EachFaultGivesItsCounterAndExitCode) {
  const auto& [platform, c] = GetParam();
  Prepare(platform);
  if (IsSkipped()) return;
  const auto line = StartSim({"register", "--pty", "--fault", c.fault});
  const int exitCode = RunProgram(Joined({"link", "--count", "3", "--rate", "25", "--json"}, line));
  EXPECT_EQ(exitCode, c.exitCode) << program_->Stderr();
  const JsonValue document = Document();
  EXPECT_EQ(NumberOf(document, "counters", "Total"), 3);
  // The counters that should be zero are checked too, so a poll that was counted under two
  // outcomes at once is caught.
  for (const char* counter :
       {"Ok", "PortError", "NoReply", "BadReply", "NoBlockEnd", "NoChecksum"}) {
    const auto expected = c.counters.find(counter);
    EXPECT_EQ(NumberOf(document, "counters", counter),
              expected == c.counters.end() ? 0 : expected->second)
        << counter;
  }
  // The register must get the closing sequence exactly once, even when every poll failed. The
  // comma belongs to the search: without it, 10 or 12 closings would match as well.
  EXPECT_NE(StopSim().find("closings 1,"), std::string::npos) << sim_->Stdout();
}

INSTANTIATE_TEST_SUITE_P(Faults, CliFaultTest,
                         ::testing::Combine(::testing::Values(Platform::Linux, Platform::Wine),
                                            ::testing::ValuesIn(kFaultCases)),
                         [](const auto& info) {
                           std::string name = clitest::PlatformName(std::get<0>(info.param)) + "_" +
                                              std::get<1>(info.param).fault;
                           // Test names may not contain a hyphen, so bad-start becomes bad_start.
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

// ---- one platform at a time ---------------------------------------------------------------

class CliPlatformTest : public CliProgram, public ::testing::WithParamInterface<Platform> {
 protected:
  // A skip or a failed ASSERT during SetUp keeps the test body from running, so these tests need
  // no IsSkipped check.
  void SetUp() override { Prepare(GetParam()); }
};

// "КАССА1" in Windows-1251, as a register would send it.
const std::string kCp1251Id = "\xCA\xC0\xD1\xD1\xC0\x31";

TEST_P(CliPlatformTest, TwentyPollsGiveTheJsonDocumentAndExitZero) {
  const auto line = StartSim({"register", "--pty", "--id", kCp1251Id});
  const auto before = std::chrono::system_clock::now();
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "20", "--rate", "25", "--json"}, line)), 0)
      << program_->Stderr();
  const JsonValue document = Document();
  EXPECT_EQ(*document.Member("command")->String(), "link");
  EXPECT_EQ(NumberOf(document, "counters", "Total"), 20);
  EXPECT_EQ(NumberOf(document, "counters", "Ok"), 20);
  // The register sent one byte per letter. In the document the text is UTF-8, where the five
  // Cyrillic letters take two bytes each, so six bytes become eleven.
  EXPECT_EQ(*document.Member("id")->String(), "КАССА1");
  EXPECT_EQ(*document.Member("speed")->Number(), 38400);
  EXPECT_EQ(*document.Member("register")->Number(), 1);
  EXPECT_EQ(*document.Member("rate")->String(), "25");
  // Generous bounds: the figures are measured in the benchmarks, not here.
  EXPECT_NEAR(NumberOf(document, "period_ms", "mean"), 25.0, 10.0);
  EXPECT_GE(NumberOf(document, "period_ms", "p99"), 0.0);
  EXPECT_GE(NumberOf(document, "reply_ms", "median"), 0.0);
  // A maximum below the 99th percentile would mean that the two were not taken from the same
  // replies.
  EXPECT_GE(NumberOf(document, "reply_ms", "max"), NumberOf(document, "reply_ms", "p99"));
  const std::string started = *document.Member("started")->String();
  // Has to stop the test on failure, because the substr and back calls below need a string that is
  // not empty. A date, the letter T, a time with milliseconds and a Z make 10 + 1 + 12 + 1 = 24
  // characters.
  ASSERT_EQ(started.size(), 24U) << started;
  EXPECT_EQ(
      started.substr(0, 4),
      std::to_string(static_cast<int>(
          std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(before)}.year())));
  EXPECT_EQ(started.back(), 'Z');
  // Comparing as text gives the order in time, because the stamps have a fixed width and run from
  // the year down to the smallest unit.
  EXPECT_GE(*document.Member("ended")->String(), started);
  // The same twenty polls as counted by the other end of the line, so the program's own counters
  // are not the only evidence.
  EXPECT_NE(StopSim().find("acknowledgements 20,"), std::string::npos) << sim_->Stdout();
}

TEST_P(CliPlatformTest, TheSummaryStandsUnderTheWindowsCaptions) {
  const auto line = StartSim({"register", "--pty"});
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "2", "--rate", "25"}, line)), 0);
  const std::string& out = program_->Stdout();
  // The line break after a number pins it: a count of 20 would not match the 2. The two timing
  // captions end without one, since their figures differ from run to run.
  for (const char* shown : {"Всего запросов: 2\n", "Без ошибок: 2\n", "Нет ответа от кассы: 0\n",
                            "Идентификационный номер ЭККА: 123456\n",
                            "Период запросов, мс:", "Время ответа, мс: медиана "}) {
    EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
  }
  StopSim();
}

TEST_P(CliPlatformTest, InterruptEndsTheRunWithTheClosingSequenceAndTheSummary) {
  const auto line = StartSim({"register", "--pty"});
  StartProgram(Joined({"link", "--rate", "25"}, line));
  // Gives the program time to start, open the line and finish some polls. A signal sent too early
  // would test the start instead of the closing.
  std::this_thread::sleep_for(runner_->StartAllowance() / 4 + 1s);
  ASSERT_TRUE(program_->Signal(SIGINT));
  const auto status = program_->WaitForExit(kRunLimit);
  ASSERT_TRUE(status) << "melvik-cli did not end on SIGINT";
  EXPECT_EQ(*status, 0) << program_->Stderr();
  EXPECT_NE(program_->Stdout().find("Всего запросов: "), std::string::npos) << program_->Stdout();
  const std::string summary = StopSim();
  EXPECT_NE(summary.find("closings 1,"), std::string::npos) << summary;
  // The interrupt must not cut a frame short, or the simulator would count it as malformed.
  EXPECT_NE(summary.find("malformed 0"), std::string::npos) << summary;
  // Some poll must have been acknowledged; otherwise the run had ended before it did any work.
  EXPECT_EQ(summary.find("acknowledgements 0,"), std::string::npos) << summary;
}

TEST_P(CliPlatformTest, AMissingDeviceExitsTwoWithTheReasonOfTheTooltip) {
  std::string name;
  // Fills name with the port or device that does not exist, which the expected sentence below is
  // then built from.
  const auto line = runner_->AbsentLine(folder_.Path().string(), name);
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "5", "--json"}, line)), 2);
  const JsonValue document = Document();
  const JsonValue* error = document.Member("error");
  ASSERT_TRUE(error) << program_->Stdout();
  EXPECT_EQ(*error->Member("kind")->String(), "NoSuchDevice");
  // The reason opens with its kind's sentence; what follows names the cause the platform
  // found (on Windows, that the system has no such port).
  const std::string kindSentence = serial::PortFailureAdvice(
      name, serial::PortError{serial::PortErrorKind::NoSuchDevice, {}, {}});
  const std::string text = *error->Member("text")->String();
  // A search backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(text.rfind(kindSentence, 0), 0u) << text;
  // A console has no Start button, and a device given by its path no [Ports] entry.
  EXPECT_EQ(text.find("«Старт»"), std::string::npos) << text;
  if (line.front() == "--device") {
    EXPECT_EQ(text.find("[Ports]"), std::string::npos) << text;
  }
  // The reason goes to both streams: a script finds it in the document, a person on the error
  // output.
  EXPECT_NE(program_->Stderr().find(text), std::string::npos) << program_->Stderr();
  // The failed opening counts as one port error and not as a poll, so Total stays 0 although five
  // polls were asked for.
  EXPECT_EQ(NumberOf(document, "counters", "PortError"), 1);
  EXPECT_EQ(NumberOf(document, "counters", "Total"), 0);
}

TEST_P(CliPlatformTest, ABadValueIsOneLineAndExitOneAndNothingIsWritten) {
  EXPECT_EQ(RunProgram({"link", "--device", "/dev/null", "--rate", "40"}), 1);
  const std::string& errors = program_->Stderr();
  EXPECT_NE(errors.find("--rate"), std::string::npos) << errors;
  // The first line break must be the last character, which means one line, properly ended. An
  // empty output would pass this check too, since npos equals a size of 0 minus 1; the search for
  // --rate above rules that out.
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_TRUE(program_->Stdout().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << "a file in the working folder";
}

TEST_P(CliPlatformTest, ARunWritesNoFile) {
  const auto line = StartSim({"register", "--pty"});
  // Trace and JSON are both switched on, as the options most likely to leave a file behind.
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "2", "--rate", "25", "--json", "--trace"}, line)),
            0);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << "a file in the working folder";
  StopSim();
}

TEST_P(CliPlatformTest, TheScaleAnswerSatisfiesTheSimulatorsExpectedWeight) {
  // More requests than the program answers: those after it has ended go unread, which the
  // simulator does not count against the weight.
  const auto line = StartSim(
      {"scale-client", "--pty", "--count", "40", "--period", "100", "--expect-weight", "012,500"});
  EXPECT_EQ(RunProgram(Joined({"scale", "--weight", "012,500", "--count", "3", "--json",
                               "--expect-requests", "3"},
                              line)),
            0)
      << program_->Stderr();
  const JsonValue document = Document();
  EXPECT_EQ(*document.Member("answered")->Number(), 3);
  EXPECT_EQ(*document.Member("malformed")->Number(), 0);
  EXPECT_EQ(*document.Member("weight")->String(), "012,500");
  EXPECT_GE(NumberOf(document, "reply_ms", "median"), 0.0);
  const std::string summary = StopSim();
  // The simulator compares the weights itself, so this and its exit code check the bytes that went
  // over the line, not what the program says it sent.
  EXPECT_NE(summary.find("wrong 0, missing 0"), std::string::npos) << summary;
  EXPECT_EQ(simExit_, 0) << sim_->Stderr();
}

TEST_P(CliPlatformTest, TheWatchdogCountsTheSilencesOfAQuietLine) {
  // Nothing is written to this terminal. The pair has to stay open for the whole run, because
  // closing it would end the line instead of leaving it quiet.
  testsupport::PtyPair pair;
  ASSERT_TRUE(pair.Ok()) << pair.Error();
  const auto line = runner_->LineTo(pair.SlavePath());
  EXPECT_EQ(RunProgram(Joined({"scale", "--timeout", "1", "--duration", "3", "--json"}, line)), 0)
      << program_->Stderr();
  const JsonValue document = Document();
  // A silence after each whole second without a byte; the last may fall at the end.
  EXPECT_GE(*document.Member("silences")->Number(), 2);
  // With a timeout of 1 and a duration of 3 seconds, silences fall at 1, 2 and 3 seconds. The
  // third coincides with the end of the run, so 2 and 3 are both right.
  EXPECT_LE(*document.Member("silences")->Number(), 3);
  EXPECT_EQ(*document.Member("answered")->Number(), 0);
  EXPECT_EQ(*document.Member("timeout")->Number(), 1);
}

INSTANTIATE_TEST_SUITE_P(Platforms, CliPlatformTest,
                         ::testing::Values(Platform::Linux, Platform::Wine),
                         [](const auto& info) { return clitest::PlatformName(info.param); });

// ---- Wine alone ----------------------------------------------------------------------------

TEST_F(CliProgram, UnderWineADeviceIsThePortsOwnName) {
  Prepare(Platform::Wine);
  if (IsSkipped()) return;
  StartSim({"register", "--pty"});  // COM1 of the prefix now leads to the simulator
  // The escaped literal stands for \\.\COM1. The options StartSim returns are left unused, because
  // the test names the device itself.
  EXPECT_EQ(
      RunProgram({"link", "--device", "\\\\.\\COM1", "--count", "2", "--rate", "25", "--json"}), 0)
      << program_->Stderr();
  const JsonValue document = Document();
  // Port is null because the line was given with --device; the test of the [Ports] section below
  // has both fields filled.
  EXPECT_TRUE(document.Member("port")->IsNull());
  EXPECT_EQ(*document.Member("device")->String(), "\\\\.\\COM1");
  EXPECT_EQ(NumberOf(document, "counters", "Ok"), 2);
  StopSim();
}

// ---- Linux alone ----------------------------------------------------------------------------

TEST_F(CliProgram, APortGoesThroughThePortsSectionOfTheSettingsInTheCurrentFolder) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"register", "--pty"});
  // Element 1 is the terminal's path, behind the --device option. The file has to be there before
  // the program starts, in the folder it runs in.
  folder_.Write("melvik.ini", "[Ports]\r\nCOM3=" + line.at(1) + "\r\n");
  EXPECT_EQ(RunProgram({"link", "--port", "COM3", "--count", "2", "--rate", "25", "--json"}), 0)
      << program_->Stderr();
  const JsonValue document = Document();
  EXPECT_EQ(*document.Member("port")->String(), "COM3");
  EXPECT_EQ(*document.Member("device")->String(), line.at(1));
  EXPECT_EQ(NumberOf(document, "counters", "Ok"), 2);
  StopSim();
}

TEST_F(CliProgram, TerminateEndsTheRunWithTheClosingSequence) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"register", "--pty"});
  StartProgram(Joined({"link", "--rate", "50", "--json"}, line));
  // At 50 ms a poll, half a second has room for about ten, and the check below needs only one good
  // reply.
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(program_->Signal(SIGTERM));
  ASSERT_TRUE(program_->WaitForExit(kRunLimit));
  EXPECT_GT(NumberOf(Document(), "counters", "Ok"), 0);
  EXPECT_NE(StopSim().find("closings 1,"), std::string::npos) << sim_->Stdout();
}

TEST_F(CliProgram, TraceShowsEachFrameWithItsDirectionAndThePollsOutcome) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"register", "--pty", "--fault", "no-checksum"});
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "1", "--rate", "25", "--trace"}, line)), 3);
  const std::string& trace = program_->Stderr();
  // The digits 31 to 36 in the reply are ASCII for 123456, the simulator's default number. The
  // closing frame is marked with the word end instead of a poll number.
  for (const char* shown :
       {"Z #1 -> FF FF FF FF FF FF FF FF FF FF 11 11 30 31 FF", "Z #1 <- 0A 31 32 33 34 35 36 0D",
        "Z #1 = NoChecksum\n", "Z end -> FF FF FF FF FF FF FF FF FF 13 13 FF"}) {
    EXPECT_NE(trace.find(shown), std::string::npos) << shown << "\n" << trace;
  }
  StopSim();
}

TEST_F(CliProgram, ADurationEndsTheRunAfterItsTime) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"register", "--pty"});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunProgram(Joined({"link", "--duration", "1", "--rate", "100", "--json"}, line)), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  // Polls at 100, 200, ... ms after the port opened, until one second has passed.
  const double total = NumberOf(Document(), "counters", "Total");
  // Polls at 100 to 1000 ms make ten at most; the lower bound allows for two lost on a busy
  // machine.
  EXPECT_GE(total, 8);
  EXPECT_LE(total, 10);
  StopSim();
}

TEST_F(CliProgram, TheRandomRateDrawsIntervalsOfAtMostASecond) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"register", "--pty"});
  EXPECT_EQ(RunProgram(Joined({"link", "--count", "4", "--rate", "random", "--json"}, line)), 0);
  const JsonValue document = Document();
  EXPECT_EQ(*document.Member("rate")->String(), "random");
  EXPECT_EQ(NumberOf(document, "counters", "Ok"), 4);
  EXPECT_GE(NumberOf(document, "period_ms", "mean"), 1.0);
  // The longest interval drawn is one second; the other 50 ms are slack for late wake-ups.
  EXPECT_LE(NumberOf(document, "period_ms", "p99"), 1000.0 + 50.0);
  StopSim();
}

TEST_F(CliProgram, TheScaleTraceShowsTheRequestTheReplyAndTheOutcome) {
  Prepare(Platform::Linux);
  const auto line = StartSim({"scale-client", "--pty", "--count", "20", "--period", "100"});
  EXPECT_EQ(RunProgram(Joined({"scale", "--weight", "012,500", "--count", "1", "--trace"}, line)),
            0);
  // The reply carries the digits of the weight in reverse and without the comma: 012,500 goes out
  // as 0 0 5 2 1 0, or 30 30 35 32 31 30, followed by eleven more zeros to make 17 bytes.
  const std::string& trace = program_->Stderr();
  // Numbered by the passes of the run loop, whichever pass the request came in.
  for (const char* shown :
       {" <- 00 00 02 00 00 00 00 00\n", " -> 30 30 35 32 31 30 30 30 30 30 30 30 30 30 30 30 30\n",
        " = Answered\n", "Z end = close\n"}) {
    EXPECT_NE(trace.find(shown), std::string::npos) << shown << "\n" << trace;
  }
  StopSim();
}

}  // namespace
