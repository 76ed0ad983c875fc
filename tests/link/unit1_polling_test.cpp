// The link test window against the register simulator on a pseudo-terminal: Start, ticks,
// Stop, the counters and the identification number, the state table, the poll rates.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "port_failure_text.h"
#include "qt_events.h"
#include "qt_input.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

using Clock = std::chrono::steady_clock;

// The rate constants are positions in RadioGroup2, not milliseconds: item 0 gives 25 ms.
constexpr int kFastestFixedRate = 0;  // "25"
// Item 13 sets no interval at Start, so the timer keeps the one it had until a tick draws another;
// item 14 sets 1 ms.
constexpr int kRandomRate = 13;
constexpr int kContinuousRate = 14;

// Holds the simulated register for the length of a test. A test calls Prepare first, then clicks
// buttons and waits on the live counters of Form1.
class Unit1PollingTest : public Unit1Test {
 protected:
  // Shows the window, wires "COM1" to a register and selects it with the given rate.
  void Prepare(sim::RegisterConfig config = {}, int rateItem = kFastestFixedRate) {
    register_ = AttachRegister(std::move(config));
    // A failed ASSERT leaves only Prepare; the calling test still goes on with its next statement.
    ASSERT_TRUE(register_->Ok()) << register_->Error();
    ShowMainWindow();
    // Item 0 is "Com1", the port that AttachRegister has wired to the simulator.
    Form1->RadioGroup1->SetItemIndex(0);
    Form1->RadioGroup2->SetItemIndex(rateItem);
  }

  // The counter comes in by reference, because the wait has to see the value change while ticks
  // run. The test is "at least", since more than one tick may pass between two looks.
  static bool WaitForCounter(const std::int32_t& counter, std::int32_t atLeast) {
    return testsupport::WaitUntil([&] { return counter >= atLeast; }, kPollWait);
  }

  // Needs a register: the pointer is null before Prepare and again after PullTheDevice.
  sim::RegisterSimulator& Register() { return register_->Sim(); }
  // The register's end of the line goes away, as a pulled adapter does.
  void PullTheDevice() { register_.reset(); }

 private:
  std::unique_ptr<PtyRegister> register_;
};

using CounterMember = std::int32_t TLinkCounters::*;

// Each counter with the edit box that shows it.
struct CounterView {
  // Pointers to members let one table serve both the live Form1->Counters and snapshots taken
  // after a tick.
  CounterMember counter;
  forms::TEdit* TForm1::*edit;
};

constexpr CounterView kCounterViews[] = {
    {&TLinkCounters::Total, &TForm1::Edit1},      {&TLinkCounters::Ok, &TForm1::Edit2},
    {&TLinkCounters::PortError, &TForm1::Edit7},  {&TLinkCounters::NoReply, &TForm1::Edit3},
    {&TLinkCounters::BadReply, &TForm1::Edit4},   {&TLinkCounters::NoBlockEnd, &TForm1::Edit5},
    {&TLinkCounters::NoChecksum, &TForm1::Edit6},
};

// Compares the shown text with the decimal form of each counter. Its callers click Stop first, so
// the numbers have come to rest.
void ExpectEditsShowTheCounters() {
  for (const CounterView& view : kCounterViews) {
    EXPECT_EQ((Form1->*view.edit)->Text(), std::to_string(Form1->Counters.*view.counter));
  }
}

// One answered poll comes first, so the port is known to have worked before its far end goes away.
// The polls after that count as NoReply, not as PortError, and the cause shows up in the hints
// after Stop.
TEST_F(Unit1PollingTest, APulledDeviceIsCountedAsSilenceAndNamedInTheTooltipsAtStop) {
  Prepare();
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  PullTheDevice();
  ASSERT_TRUE(WaitForCounter(Form1->Counters.NoReply, 2));
  testsupport::ClickButton(Form1->Button2);

  const TLinkCounters& c = Form1->Counters;
  // A tick raises Total and exactly one outcome, so the outcomes add up to Total: one answer and
  // two silences make 1 + 2 = 3.
  EXPECT_EQ(c.Total, c.Ok + c.PortError + c.NoReply + c.BadReply + c.NoBlockEnd + c.NoChecksum);
  // Built from the kind of error alone, with no system text, so the hint is searched for this
  // advice and not compared as a whole.
  const std::string gone = serial::PortFailureAdvice(
      "COM1", serial::PortError{serial::PortErrorKind::DeviceGone, "", {}});
  EXPECT_NE(Form1->RadioGroup1->ItemHint(0).find(gone), std::string::npos)
      << Form1->RadioGroup1->ItemHint(0);
  EXPECT_EQ(Form1->Edit7->Hint(), Form1->RadioGroup1->ItemHint(0));
  // Stop gives up the port even when the device behind it is gone.
  EXPECT_EQ(Form1->LinkPort, nullptr);
}

TEST_F(Unit1PollingTest, AnsweredPollsCountAndShowTheIdentificationNumber) {
  sim::RegisterConfig config;
  config.identification = "\xCA\xC0\xD1\xD1\xC0\x31";  // "КАССА1" in Windows-1251
  config.extra = "789";
  // Has to match the register chosen in ComboBox1, which is "1" after creation; otherwise the
  // polls would be meant for another register.
  config.number = 1;
  Prepare(config);
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 3));
  testsupport::ClickButton(Form1->Button2);

  const TLinkCounters& counters = Form1->Counters;
  // Equality means that none of the polls ended in one of the other outcomes.
  EXPECT_EQ(counters.Total, counters.Ok);
  EXPECT_EQ(Form1->Edit1->Text(), std::to_string(counters.Total));
  EXPECT_EQ(Form1->Edit2->Text(), std::to_string(counters.Ok));
  for (forms::TEdit* edit : {Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6, Form1->Edit7})
    EXPECT_EQ(edit->Text(), "0");
  ExpectEditsShowTheCounters();
  // The wire carries one byte per letter in Windows-1251, while the caption is compared with this
  // file's own string literal, so the text must have been converted on the way.
  EXPECT_EQ(Form1->Label8->Caption(), "КАССА1");

  // The register saw every poll for register 1, an acknowledgement for each answer and the
  // closing sequence once.
  ASSERT_TRUE(Register().WaitForSummary([](const auto& s) { return s.closings == 1; }, kPollWait));
  // Taken only after the closing sequence was seen. That sequence ends the traffic, so the
  // simulator's thread has by then counted the requests and acknowledgements sent before it.
  const sim::RegisterSummary summary = Register().Summary();
  EXPECT_EQ(summary.requests, static_cast<std::size_t>(counters.Total));
  EXPECT_EQ(summary.requestsForOthers, 0U);
  EXPECT_EQ(summary.lastRequestNumber, 1);
  EXPECT_EQ(summary.acknowledgements, static_cast<std::size_t>(counters.Ok));
  EXPECT_EQ(summary.malformed, 0U);
}

// Also the length of the outcome list in each fault case.
constexpr std::size_t kObservedTicks = 3;

struct FaultCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  sim::ReplyFault fault;
  // The counter that each of the first ticks raises.
  std::array<CounterMember, kObservedTicks> outcomes;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Joins the polling fixture, for Prepare and Register, with the parameter interface that TEST_P
// needs for GetParam.
class Unit1FaultTest : public Unit1PollingTest, public ::testing::WithParamInterface<FaultCase> {};

// Takes a snapshot of the counters after each tick, then replays the expected outcomes one by one
// against the snapshots. This checks the order of the outcomes, which the final totals alone would
// not show.
TEST_P(Unit1FaultTest, EachTickRaisesTotalAndTheCounterOfItsOutcome) {
  const FaultCase& c = GetParam();
  sim::RegisterConfig config;
  config.fault.fault = c.fault;
  Prepare(config);
  // The counters as each tick left them.
  std::vector<TLinkCounters> afterTick;
  // Replaces the timer's handler with one that runs the form's own handler first and copies the
  // counters afterwards. The vector is captured by reference and must outlive the ticks, which
  // Stop ends below.
  Form1->Timer1->OnTimer = [&afterTick](forms::TObject* sender) {
    Form1->Timer1Timer(sender);
    afterTick.push_back(Form1->Counters);
  };
  testsupport::ClickButton(Form1->Button1);
  // Guarantees that snapshots 0 to 2 exist before they are indexed. Later ticks may add more, and
  // these are not looked at.
  ASSERT_TRUE(
      testsupport::WaitUntil([&] { return afterTick.size() >= kObservedTicks; }, kPollWait));
  testsupport::ClickButton(Form1->Button2);

  // Accumulates over the ticks. For Trailing the first tick gives Total 1, Ok 1; the second Total
  // 2, Ok 1, BadReply 1; the third Total 3, Ok 1, BadReply 2.
  TLinkCounters expected;
  for (std::size_t tick = 0; tick < kObservedTicks; ++tick) {
    SCOPED_TRACE(tick);
    ++expected.Total;
    ++(expected.*c.outcomes[tick]);
    // Compares all seven counters, so a tick that raises a wrong counter besides the right one
    // fails too.
    for (const CounterView& view : kCounterViews) {
      EXPECT_EQ(afterTick[tick].*view.counter, expected.*view.counter);
    }
  }
  ExpectEditsShowTheCounters();
  // The simulator counts on its own thread: the last acknowledgement may still be on its way.
  const auto acknowledgedOk = static_cast<std::size_t>(Form1->Counters.Ok);
  // Acknowledgements must equal Ok: a reply counted under another outcome is not acknowledged.
  EXPECT_TRUE(Register().WaitForSummary(
      [acknowledgedOk](const sim::RegisterSummary& s) {
        return s.acknowledgements == acknowledgedOk;
      },
      kPollWait))
      << "acknowledgements seen by the register: " << Register().Summary().acknowledgements;
}

// Short names that keep the rows of the fault table readable.
constexpr CounterMember kOk = &TLinkCounters::Ok;
constexpr CounterMember kNoReply = &TLinkCounters::NoReply;
constexpr CounterMember kBadReply = &TLinkCounters::BadReply;
constexpr CounterMember kNoBlockEnd = &TLinkCounters::NoBlockEnd;
constexpr CounterMember kNoChecksum = &TLinkCounters::NoChecksum;

// Bytes a poll leaves unread are the first that the next poll reads: after the two bytes
// behind the checksum the next two polls meet data where LF should come.
const FaultCase kFaultCases[] = {
    {"Silent", sim::ReplyFault::Silent, {kNoReply, kNoReply, kNoReply}},
    {"BadStart", sim::ReplyFault::BadStart, {kBadReply, kBadReply, kBadReply}},
    {"NoCr", sim::ReplyFault::NoCr, {kNoBlockEnd, kNoBlockEnd, kNoBlockEnd}},
    {"NoChecksum", sim::ReplyFault::NoChecksum, {kNoChecksum, kNoChecksum, kNoChecksum}},
    {"Endless", sim::ReplyFault::Endless, {kNoBlockEnd, kNoBlockEnd, kNoBlockEnd}},
    {"Trailing", sim::ReplyFault::Trailing, {kOk, kBadReply, kBadReply}},
    {"FfNoise", sim::ReplyFault::FfNoise, {kOk, kOk, kOk}},
};

// The generator turns the case name into the test's suffix, such as
// Faults/Unit1FaultTest.EachTickRaisesTotalAndTheCounterOfItsOutcome/Silent.
INSTANTIATE_TEST_SUITE_P(Faults, Unit1FaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which controls take input in each state of the window.
struct ControlState {
  const char* name;
  // A function and not a stored pointer: the table is initialised before the tests run, while
  // Form1 has to be read when a row is checked. The explicit return type turns each control into
  // its base class, so all rows share one signature.
  forms::TControl* (*control)();
  bool idle;
  bool running;
};

// The first flag is for the idle window, the second for a running test. Two rows are enabled in
// both: About, and the speed list, whose new choice waits for the next Start.
const ControlState kStateTable[] = {
    {"Button1 Start", []() -> forms::TControl* { return Form1->Button1; }, true, false},
    {"Button2 Stop", []() -> forms::TControl* { return Form1->Button2; }, false, true},
    {"Button3 Reset", []() -> forms::TControl* { return Form1->Button3; }, true, false},
    {"Button4 Exit", []() -> forms::TControl* { return Form1->Button4; }, true, false},
    {"Button5 About", []() -> forms::TControl* { return Form1->Button5; }, true, true},
    {"Button6 scale test", []() -> forms::TControl* { return Form1->Button6; }, true, false},
    {"RadioGroup1 port", []() -> forms::TControl* { return Form1->RadioGroup1; }, true, false},
    {"RadioGroup2 rate", []() -> forms::TControl* { return Form1->RadioGroup2; }, true, false},
    {"ComboBox1 register", []() -> forms::TControl* { return Form1->ComboBox1; }, true, false},
    {"ComboBox2 speed", []() -> forms::TControl* { return Form1->ComboBox2; }, true, true},
};

// Picks one column of the table and also ties it to the timer and the port: running means that the
// timer is on and a port is held, idle means neither.
void ExpectState(bool running) {
  for (const ControlState& row : kStateTable) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.control()->Enabled(), running ? row.running : row.idle);
  }
  EXPECT_EQ(Form1->Timer1->Enabled(), running);
  EXPECT_EQ(Form1->LinkPort != nullptr, running);
}

// Walks through created, started, stopped and reset in one test, because each state has to be
// reached from the one before it.
TEST_F(Unit1PollingTest, StartStopAndResetFollowTheStateTable) {
  Prepare();
  {
    SCOPED_TRACE("created");
    ExpectState(false);
  }
  testsupport::ClickButton(Form1->Button1);
  // Lets pending events run before enabled states and focus are read.
  testsupport::PumpFor(kSettle);
  {
    SCOPED_TRACE("started");
    ExpectState(true);
    EXPECT_TRUE(Form1->Button2->Focused());
  }
  // Stop must come after an answered poll; otherwise the checks of kept and cleared counters would
  // have nothing to show.
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  testsupport::ClickButton(Form1->Button2);
  testsupport::PumpFor(kSettle);
  {
    SCOPED_TRACE("stopped");
    ExpectState(false);
    EXPECT_TRUE(Form1->Button1->Focused());
  }
  // Stop keeps the counters; Reset clears them and leaves the window idle.
  EXPECT_GE(Form1->Counters.Ok, 1);
  testsupport::ClickButton(Form1->Button3);
  testsupport::PumpFor(kSettle);
  {
    SCOPED_TRACE("reset");
    ExpectState(false);
    // Reset hands the focus to Start, although Button3 was the one clicked.
    EXPECT_TRUE(Form1->Button1->Focused());
    EXPECT_EQ(Form1->Counters.Ok, 0);
  }
}

TEST_F(Unit1PollingTest, KeyboardDrivesStartAndStop) {
  Prepare();
  // The key press is meant for the focused button, so the focus on Start is a precondition here.
  ASSERT_TRUE(Form1->Button1->Focused());
  // In Qt the space bar presses the focused push button.
  testsupport::PressKey(Form1->Button1, Qt::Key_Space);
  ASSERT_TRUE(Form1->Timer1->Enabled());
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  // Stop has the focus now, so the same key stops the test.
  testsupport::PressKey(Form1->Button2, Qt::Key_Space);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  // The closing sequence at the register shows that the key ran the whole Stop action and did not
  // merely halt the timer.
  EXPECT_TRUE(Register().WaitForSummary([](const auto& s) { return s.closings == 1; }, kPollWait));
}

TEST_F(Unit1PollingTest, IdTextStaysThroughFailedPollsAndStopUntilResetOrStart) {
  Prepare();
  // The design text, with its two trailing spaces, stands until the first Start.
  EXPECT_EQ(Form1->Label8->Caption(), "000000  ");
  testsupport::ClickButton(Form1->Button1);
  // Start empties the caption at once; the first poll is due only after the 25 ms interval.
  EXPECT_EQ(Form1->Label8->Caption(), "");
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  EXPECT_EQ(Form1->Label8->Caption(), std::string(sim::kDefaultIdentification));

  // The register falls silent: the polls fail and the number stays.
  Register().Stop();
  // Two failures, so the caption has outlived more than one bad poll.
  ASSERT_TRUE(WaitForCounter(Form1->Counters.NoReply, 2));
  EXPECT_EQ(Form1->Label8->Caption(), std::string(sim::kDefaultIdentification));
  testsupport::ClickButton(Form1->Button2);
  EXPECT_EQ(Form1->Label8->Caption(), std::string(sim::kDefaultIdentification));

  testsupport::ClickButton(Form1->Button3);
  EXPECT_EQ(Form1->Label8->Caption(), "");
  // Reset has already emptied the caption, so a marker is needed to show that Start clears it by
  // itself.
  Form1->Label8->SetCaption("x");
  testsupport::ClickButton(Form1->Button1);
  EXPECT_EQ(Form1->Label8->Caption(), "");
  testsupport::ClickButton(Form1->Button2);
}

TEST_F(Unit1PollingTest, StartAndStopKeepTheCounters) {
  Prepare();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // Waiting for a fixed number would end at once in the second run. With Ok at 1 after the first
    // run, the second waits for 2 and so needs a new answer.
    const std::int32_t before = Form1->Counters.Ok;
    testsupport::ClickButton(Form1->Button1);
    ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, before + 1));
    testsupport::ClickButton(Form1->Button2);
  }
  EXPECT_EQ(Form1->Counters.Total, Form1->Counters.Ok);
  // One new answer per run; a Start or Stop that cleared the counters could leave less than 2.
  EXPECT_GE(Form1->Counters.Ok, 2);
  EXPECT_EQ(Form1->Edit1->Text(), std::to_string(Form1->Counters.Total));
}

TEST_F(Unit1PollingTest, ATickRewritesOnlyTheCountersThatChanged) {
  Prepare();
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  // Marks in the boxes of counters that answered polls leave alone.
  const std::vector<forms::TEdit*> untouched{Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6,
                                             Form1->Edit7};
  // A tick that rewrote an unchanged counter would replace the mark with "0".
  for (forms::TEdit* edit : untouched) edit->SetText("mark");
  const std::int32_t before = Form1->Counters.Ok;
  // Three more answered ticks give a needless rewrite the chance to happen.
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, before + 3));
  testsupport::ClickButton(Form1->Button2);
  for (forms::TEdit* edit : untouched) EXPECT_EQ(edit->Text(), "mark");
  EXPECT_EQ(Form1->Edit2->Text(), std::to_string(Form1->Counters.Ok));
}

class Unit1RegisterNumberTest : public Unit1PollingTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(Unit1RegisterNumberTest, PollsTheChosenRegister) {
  sim::RegisterConfig config;
  config.number = GetParam();
  Prepare(config);
  // The list starts at "0", so the item index is the register number itself.
  Form1->ComboBox1->SetItemIndex(GetParam());
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 2));
  testsupport::ClickButton(Form1->Button2);
  const sim::RegisterSummary summary = Register().Summary();
  EXPECT_EQ(summary.lastRequestNumber, GetParam());
  // Zero shows that the choice was used from the first poll on, not just by the last one.
  EXPECT_EQ(summary.requestsForOthers, 0U);
}

// Covers both ends of the list, 0 and 16, and the step from one digit to two, 9 and 10.
INSTANTIATE_TEST_SUITE_P(Numbers, Unit1RegisterNumberTest, ::testing::Values(0, 9, 10, 16),
                         [](const auto& info) {
                           return testsupport::CaseName("Register", info.param);
                         });

struct RateCase {
  int item;
  unsigned interval;
};

// The interval each rate sets at Start; the random rate keeps the one the timer had.
constexpr RateCase kRates[] = {
    {0, 25},  {1, 50},  {2, 75},   {3, 100},  {4, 125},  {5, 150},   {6, 175}, {7, 200},
    {8, 225}, {9, 250}, {10, 275}, {11, 300}, {12, 500}, {13, 1000}, {14, 1},
};

TEST_F(Unit1PollingTest, StartSetsTheIntervalOfTheChosenRate) {
  Prepare();
  for (const RateCase& rate : kRates) {
    SCOPED_TRACE(rate.item);
    // Restores the timer's default before each row. Without it the random rate, item 13, would
    // keep the 500 ms of item 12 and not the expected 1000.
    Form1->Timer1->SetInterval(1000);
    Form1->RadioGroup2->SetItemIndex(rate.item);
    testsupport::ClickButton(Form1->Button1);
    EXPECT_EQ(Form1->Timer1->Interval(), rate.interval);
    testsupport::ClickButton(Form1->Button2);
  }
}

TEST_F(Unit1PollingTest, RandomRateWaitsTheOldIntervalThenDrawsOneEachTick) {
  Prepare({}, kRandomRate);
  // Read before the click, so the measured time includes the whole first interval; the check
  // allows 50 ms less for timer tolerance.
  const auto started = Clock::now();
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Total, 1));
  // The first tick comes after the interval the timer already had: its default of 1000 ms.
  EXPECT_GE(Clock::now() - started, milliseconds{1000 - 50});

  std::set<unsigned> intervals;
  // Tick 1 ended the old interval and made the first draw; the loop samples the interval at five
  // later counts.
  for (int tick = 2; tick <= 6; ++tick) {
    ASSERT_TRUE(WaitForCounter(Form1->Counters.Total, tick));
    const unsigned interval = Form1->Timer1->Interval();
    EXPECT_GE(interval, 1U);
    EXPECT_LE(interval, 1000U);
    // The set keeps distinct values only, so a size above 1 means that the interval has changed.
    // Five even draws from 1000 values would all agree about once in 10^12 runs.
    intervals.insert(interval);
  }
  testsupport::ClickButton(Form1->Button2);
  // Five draws from a thousand values are not all the same.
  EXPECT_GT(intervals.size(), 1U);
}

TEST_F(Unit1PollingTest, ContinuousRatePollsBackToBack) {
  Prepare({}, kContinuousRate);
  testsupport::ClickButton(Form1->Button1);
  EXPECT_EQ(Form1->Timer1->Interval(), 1U);
  // Twenty answers at a 1 ms interval show that polls following closely do not spoil each other's
  // replies.
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 20));
  testsupport::ClickButton(Form1->Button2);
  EXPECT_EQ(Form1->Counters.Total, Form1->Counters.Ok);
}

// Arrival times of the request frames' first DC1 bytes at the register.
std::vector<sim::Clock::time_point> RequestTimes(const sim::WireLog& log) {
  constexpr std::uint8_t kDc1 = 0x11;
  std::vector<sim::Clock::time_point> times;
  std::uint8_t previous = 0;
  for (const sim::WireByte& entry : log.Entries()) {
    // Bytes from the register are skipped without touching the previous value, so a reply in
    // between does not change what counts as a run.
    if (entry.direction != sim::Direction::FromPc) continue;
    // Counts a run of DC1 bytes once, at its first byte: 11 11 30 11 gives two times, for the
    // first and the last byte.
    if (entry.value == kDc1 && previous != kDc1) times.push_back(entry.time);
    previous = entry.value;
  }
  return times;
}

TEST_F(Unit1PollingTest, FixedRatePollsAtItsPeriod) {
  constexpr int k100Ms = 3;
  Prepare({}, k100Ms);
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 6));
  testsupport::ClickButton(Form1->Button2);
  const auto times = RequestTimes(Register().Log());
  // Keeps front() and back() off an empty vector and the divisor below above zero.
  ASSERT_GE(times.size(), 6U);
  // n requests have n - 1 gaps between them: six requests spread over 500 ms give 500 / 5 = 100
  // ms. The mean evens out single late ticks.
  const auto mean = (times.back() - times.front()) / static_cast<int>(times.size() - 1);
  const double meanMs = std::chrono::duration<double, std::milli>(mean).count();
  EXPECT_NEAR(meanMs, 100.0, 50.0);
}

TEST_F(Unit1PollingTest, ASpeedChosenWhileRunningWaitsForTheNextStart) {
  Prepare();
  Form1->ComboBox2->SetItemIndex(6);  // 9600
  testsupport::ClickButton(Form1->Button1);
  // Start copies the chosen speed into Dcb, and this is the value that the later choice must leave
  // alone.
  EXPECT_EQ(Form1->Dcb.BaudRate, 9600U);
  Form1->ComboBox2->SetItemIndex(8);  // 19200
  ASSERT_TRUE(WaitForCounter(Form1->Counters.Ok, 1));
  EXPECT_EQ(Form1->Dcb.BaudRate, 9600U);
  testsupport::ClickButton(Form1->Button2);
  testsupport::ClickButton(Form1->Button1);
  // Only the second Start takes over the speed that was chosen during the first run.
  EXPECT_EQ(Form1->Dcb.BaudRate, 19200U);
  testsupport::ClickButton(Form1->Button2);
}

}  // namespace
}  // namespace unit1test
