// Runs of the scale test window against the simulator's scale client on a pseudo-terminal:
// Start, answers and their green signal, malformed requests, the watchdog and its red signal,
// Stop, a weight changed during a run, Reset, and the close box during a run.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "hand_frames.h"
#include "port_failure_text.h"
#include "port_map.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "system_ports.h"
#include "unit1.h"
#include "unit3.h"
#include "unit3_window_fixture.h"

namespace unit3test {
namespace {

using forms::TColor;
using std::chrono::milliseconds;

const std::string kAnswered = "От кассы получен запрос на вес!";
const std::string kBadRequest = "Некорректный запрос от кассы!";
const std::string kNoRequest = "От кассы нет запроса на вес!";
const std::string kCannotOpen = "Невозможно открыть порт";
constexpr milliseconds kSignal{300};
constexpr milliseconds kOneSecond{1000};
// A pass without a request lasts one read time; Stop takes effect at the end of the pass.
constexpr milliseconds kStopReaction{150};

// The fixture's control weight is 123,456.
using testsupport::kReplyFor123456;

sim::ScaleClientConfig Requests(std::size_t count, milliseconds period = kOneSecond) {
  sim::ScaleClientConfig config;
  config.count = count;
  config.period = period;
  return config;
}

sim::ScaleClientConfig MalformedRequest() {
  sim::ScaleClientConfig config = Requests(1);
  config.malformedEvery = 1;
  return config;
}

// Whether another program could open COM1 now: the window holds it exclusively during a run.
bool ScaleLineIsFree() { return serial::SystemPorts().Open("COM1") != nullptr; }

using ScaleRun = ScaleWindowTest;

TEST_F(ScaleRun, StartOpensThePortAndStopEndsTheRunAfterThePass) {
  Form3->Label2->SetCaption("from an earlier run");
  struct DuringRun {
    ButtonStates buttons;
    std::string message;
    bool watchdogOn = false;
    bool lineFree = true;
    bool editsEnabled = false;
  };
  std::optional<DuringRun> during;
  std::optional<Clock::time_point> stopClicked;
  At(milliseconds{300}, [&] {
    during = DuringRun{
        ShownButtons(), Form3->Label2->Caption(), Form3->Timer1->Enabled(), ScaleLineIsFree(),
        Form3->MaskEdit1->Enabled() && Form3->ComboBox1->Enabled() && Form3->ComboBox2->Enabled()};
  });
  At(milliseconds{700}, [&] {
    stopClicked = Clock::now();
    // Stop pressed while the focus is in the port list: the run's end moves it back.
    Form3->ComboBox2->SetFocus();
    Form3->Button3->Click();
  });
  std::optional<ButtonStates> after;
  bool focusInWeightBox = false;
  afterRun_ = [&] {
    after = ShownButtons();
    focusInWeightBox = HoldsFocus(Form3->MaskEdit1);
  };
  Run();

  ASSERT_TRUE(during.has_value());
  EXPECT_EQ(during->buttons, kRunning);
  EXPECT_EQ(during->message, "");
  EXPECT_TRUE(during->watchdogOn);
  EXPECT_FALSE(during->lineFree) << "the window does not hold the port during the run";
  EXPECT_TRUE(during->editsEnabled);

  ASSERT_TRUE(stopClicked.has_value());
  EXPECT_LE(runEnd_ - *stopClicked, kStopReaction + kLate);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after, kAfterRun);
  EXPECT_TRUE(focusInWeightBox);
  EXPECT_FALSE(Form3->Timer1->Enabled());
  EXPECT_TRUE(ScaleLineIsFree()) << "the port was not closed at Stop";
  EXPECT_EQ(Form3->Shape1->BrushColor(), TColor::clYellow);
  EXPECT_EQ(Form3->Label2->Caption(), "");
}

TEST_F(ScaleRun, AnswersARequestBeforeItsGreenSignalAndRestartsTheWatchdogAfterIt) {
  StartClientAt(milliseconds{500}, Requests(1));
  StopAt(milliseconds{2600});
  Run();

  EXPECT_EQ(BytesFromWindow(), kReplyFor123456);
  const auto greens = PaintsOf(TColor::clGreen);
  ASSERT_EQ(greens.size(), 1U);
  const auto changes = BarChanges();
  std::size_t green = 0;
  while (changes[green].colour != TColor::clGreen) ++green;
  ASSERT_LT(green + 1, changes.size()) << "the bar did not turn back from green";
  const BarPaint& yellow = changes[green + 1];
  EXPECT_EQ(yellow.colour, TColor::clYellow);
  EXPECT_GE(yellow.time - greens[0].time, kSignal - kEarly);
  EXPECT_EQ(yellow.message, kAnswered);
  // The reply went out before the signal: the line shows it right away, not after 300 ms.
  ASSERT_TRUE(LastByteFromWindow().has_value());
  EXPECT_LE(SinceStart(*LastByteFromWindow()), SinceStart(greens[0].time) + kEarly);
  // The watchdog counts one full interval from the end of the signal.
  const auto reds = PaintsOf(TColor::clRed);
  ASSERT_FALSE(reds.empty()) << "no red signal after the answer";
  EXPECT_GE(reds[0].time - yellow.time, kOneSecond - kEarly);
  EXPECT_LE(reds[0].time - yellow.time, kOneSecond + kLate);
}

TEST_F(ScaleRun, AMalformedRequestIsReportedUnansweredAndRestartsTheWatchdog) {
  StartClientAt(milliseconds{500}, MalformedRequest());
  StopAt(milliseconds{2400});
  Run();

  ASSERT_TRUE(
      client_->WaitForSummary([](const sim::ScaleSummary& s) { return s.finished; }, kOneSecond));
  EXPECT_EQ(client_->Summary().silentOnMalformed, 1U);
  EXPECT_TRUE(BytesFromWindow().empty());
  const auto messages = Messages();
  ASSERT_GE(messages.size(), 2U);
  EXPECT_EQ(messages[0], "");
  EXPECT_EQ(messages[1], kBadRequest);
  EXPECT_TRUE(PaintsOf(TColor::clGreen).empty());

  // The first byte restarted the count: no red one interval after Start, but one interval
  // after the request.
  const auto requests = RequestTimes();
  ASSERT_EQ(requests.size(), 1U);
  const auto reds = PaintsOf(TColor::clRed);
  ASSERT_FALSE(reds.empty());
  EXPECT_GE(reds[0].time - requests[0], kOneSecond - kEarly);
  EXPECT_LE(reds[0].time - requests[0], kOneSecond + kLate);
  for (const BarPaint& change : BarChanges()) {
    if (change.time >= reds[0].time) break;
    EXPECT_EQ(change.colour, TColor::clYellow) << "at " << SinceStart(change.time).count() << " ms";
  }
}

TEST_F(ScaleRun, AWeightEditedDuringARunGoesIntoTheNextReply) {
  Form1->Settings.Timeout = 10;
  StartClientAt(milliseconds{400}, Requests(2, milliseconds{1200}));
  At(milliseconds{1000}, [] {
    Form3->MaskEdit1->SetFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(Form3->MaskEdit1->Widget())) edit->home(false);
    testsupport::TypeText(Form3->MaskEdit1, "654321");
  });
  StopAt(milliseconds{2400});
  Run();

  EXPECT_EQ(BytesFromWindow(),
            testsupport::Join(
                {kReplyFor123456, testsupport::WeightReply({0x31, 0x32, 0x33, 0x34, 0x35, 0x36})}));
  EXPECT_EQ(PaintsOf(TColor::clGreen).size(), 2U);
}

// The box keeps a control weight with other characters as the settings gave it, and the
// reply carries them as they stand.
TEST_F(ScaleRun, AWeightWithOtherCharactersGoesOutAsItStands) {
  Form1->Settings.Timeout = 10;
  Form1->Settings.ControlWeightText = "0ab,c00";
  StartClientAt(milliseconds{400}, Requests(1));
  StopAt(milliseconds{1200});
  Run();

  EXPECT_EQ(BytesFromWindow(), testsupport::WeightReply({0x30, 0x30, 0x63, 0x62, 0x61, 0x30}));
}

TEST_F(ScaleRun, ALineThatGoesAwayKeepsThePassesAtTheReadTime) {
  Form1->Settings.Timeout = 10;
  // A timer of interval 0 fires once in every message pump, that is once a pass.
  QTimer pumpCounter;
  int pumps = 0;
  QObject::connect(&pumpCounter, &QTimer::timeout, [&pumps] { ++pumps; });
  At(milliseconds{300}, [this] { line_.reset(); });  // both ends of the pseudo-terminal go
  At(milliseconds{500}, [&] { pumpCounter.start(0); });
  At(milliseconds{1500}, [&] { pumpCounter.stop(); });
  StopAt(milliseconds{1600});
  Run();

  // About 1000 ms / 150 ms passes; a loop that spins pumps thousands of times.
  EXPECT_GE(pumps, 3);
  EXPECT_LE(pumps, 20);
  EXPECT_TRUE(PaintsOf(TColor::clRed).empty());
}

// Silence on the line: the first red signal one watchdog time after Start, each further one
// a watchdog time after the previous signal ended; a watchdog time of 0 never fires.
struct SilenceCase {
  std::int32_t timeoutSeconds;
  std::optional<milliseconds> interval;
};

std::ostream& operator<<(std::ostream& out, const SilenceCase& c) {
  return out << "Timeout " << c.timeoutSeconds;
}

class ScaleSilence : public ScaleWindowTest, public testing::WithParamInterface<SilenceCase> {};

TEST_P(ScaleSilence, GivesARedSignalEveryWatchdogTime) {
  constexpr milliseconds kRunLength{3300};
  Form1->Settings.Timeout = GetParam().timeoutSeconds;
  StopAt(kRunLength);
  Run();

  const auto reds = PaintsOf(TColor::clRed);
  if (!GetParam().interval) {
    EXPECT_TRUE(reds.empty()) << "red at " << SinceStart(reds[0].time).count() << " ms";
    EXPECT_EQ(Messages(), std::vector<std::string>{""});
    return;
  }
  const milliseconds interval = *GetParam().interval;
  const auto expectedReds = static_cast<std::size_t>(kRunLength / (interval + kSignal + kLate));
  ASSERT_GE(reds.size(), std::max<std::size_t>(expectedReds, 1));
  EXPECT_GE(SinceStart(reds[0].time), interval - kEarly);
  EXPECT_LE(SinceStart(reds[0].time), interval + kLate);
  const auto changes = BarChanges();
  for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
    const BarPaint& from = changes[i];
    const BarPaint& to = changes[i + 1];
    SCOPED_TRACE(testing::Message() << "change at " << SinceStart(to.time).count() << " ms");
    if (from.colour == TColor::clRed) {
      EXPECT_EQ(to.colour, TColor::clYellow);
      EXPECT_GE(to.time - from.time, kSignal - kEarly);
      EXPECT_EQ(to.message, kNoRequest);
    } else {
      EXPECT_EQ(to.colour, TColor::clRed);
      if (i > 0) {  // the count restarts when the signal ends
        EXPECT_GE(to.time - from.time, interval - kEarly);
        EXPECT_LE(to.time - from.time, interval + kLate);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scale, ScaleSilence,
    testing::Values(SilenceCase{1, kOneSecond}, SilenceCase{2, milliseconds{2000}},
                    SilenceCase{0, std::nullopt}, SilenceCase{-5, std::nullopt}),
    [](const auto& info) { return testsupport::CaseName("Timeout", info.param.timeoutSeconds); });

// Start on a port that does not open: the message box, and the window idle again at once.
struct FailedOpenCase {
  const char* name;
  int portEntry;
  std::optional<std::string> device;               // mapped to COM<portEntry + 1>
  std::optional<serial::PortErrorKind> explained;  // the reason in the entry's tooltip
  bool heldByAnother = false;                      // the fixture's line, held open meanwhile
};

std::ostream& operator<<(std::ostream& out, const FailedOpenCase& c) { return out << c.name; }

class ScaleFailedOpen : public ScaleWindowTest,
                        public testing::WithParamInterface<FailedOpenCase> {};

TEST_P(ScaleFailedOpen, ShowsTheMessageBoxAndLeavesTheWindowIdle) {
  const FailedOpenCase& c = GetParam();
  if (c.device) serial::SystemPorts().Map().SetOverride(c.portEntry + 1, *c.device);
  serial::PortError holderError;
  const serial::PortHandle holder =
      c.heldByAnother ? serial::OpenDevicePath(linePath_, holderError) : nullptr;
  ASSERT_EQ(holder != nullptr, c.heldByAnother) << holderError.osText;
  Form3->ComboBox2->SetItemIndex(c.portEntry);
  const auto box = testsupport::CloseNextMessageBox();
  std::optional<ButtonStates> after;
  bool focusInWeightBox = false;
  afterRun_ = [&] {
    after = ShownButtons();
    focusInWeightBox = HoldsFocus(Form3->MaskEdit1);
  };
  Run();

  EXPECT_TRUE(box->seen);
  // Its first line as designed; below it the reason, as the entry's tooltip gives it.
  if (c.explained) {
    EXPECT_EQ(box->text, kCannotOpen + "\n" + Form3->ComboBox2->ItemHint(c.portEntry));
  } else {
    EXPECT_EQ(box->text, kCannotOpen);
  }
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after, kAfterRun);
  EXPECT_TRUE(focusInWeightBox);
  EXPECT_FALSE(Form3->Timer1->Enabled());
  EXPECT_EQ(Form3->ScalePort.Handle, nullptr);
  EXPECT_TRUE(PaintsOf(TColor::clRed).empty());
  if (c.explained) {
    const std::string name = serial::ComPortName(c.portEntry);
    const std::string hint = Form3->ComboBox2->ItemHint(c.portEntry);
    EXPECT_EQ(hint.substr(0, hint.find('\n')), c.device.value_or(linePath_));
    EXPECT_NE(hint.find(serial::PortFailureAdvice(name, {*c.explained, "", {}})), std::string::npos)
        << hint;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scale, ScaleFailedOpen,
    testing::Values(
        FailedOpenCase{"NoEntrySelected", -1, std::nullopt, std::nullopt},
        FailedOpenCase{"MissingDevice", 1, "/dev/melvik-no-such-device",
                       serial::PortErrorKind::NoSuchDevice},
        FailedOpenCase{"NotATerminal", 2, "/dev/null", serial::PortErrorKind::NotSerialLine},
        FailedOpenCase{"HeldByAnother", 0, std::nullopt, serial::PortErrorKind::Busy, true}),
    [](const testing::TestParamInfo<FailedOpenCase>& info) { return info.param.name; });

TEST_F(ScaleRun, AStartAfterAFailedOneOpensThePort) {
  Form3->ComboBox2->SetItemIndex(-1);
  const auto box = testsupport::CloseNextMessageBox();
  Run();
  ASSERT_TRUE(box->seen);

  Form3->ComboBox2->SetItemIndex(0);
  StartClientAt(milliseconds{300}, Requests(1));
  StopAt(milliseconds{1200});
  Run();
  EXPECT_EQ(BytesFromWindow(), kReplyFor123456);
}

TEST_F(ScaleRun, ResetAfterARunClearsWeightAndMessage) {
  StartClientAt(milliseconds{300}, MalformedRequest());
  StopAt(milliseconds{700});
  std::string messageAfterRun;
  std::optional<ButtonStates> afterReset;
  bool focusInWeightBox = false;
  afterRun_ = [&] {
    messageAfterRun = Form3->Label2->Caption();
    Form3->MaskEdit1->SetText("777,777");
    Form3->ComboBox2->SetFocus();
    Form3->Button4->Click();
    afterReset = ShownButtons();
    focusInWeightBox = HoldsFocus(Form3->MaskEdit1);
  };
  Run();

  EXPECT_EQ(messageAfterRun, kBadRequest);
  EXPECT_EQ(Form3->MaskEdit1->Text(), "000,000");
  EXPECT_EQ(Form3->Label2->Caption(), "");
  ASSERT_TRUE(afterReset.has_value());
  EXPECT_EQ(*afterReset, kAfterReset);
  EXPECT_TRUE(focusInWeightBox);
}

TEST_F(ScaleRun, TheCloseBoxDuringARunClosesTheWindowOnlyAfterStop) {
  Form1->Settings.Timeout = 10;
  std::optional<bool> shownAfterClose;
  At(milliseconds{300}, [] { Form3->Widget()->close(); });
  At(milliseconds{600}, [&] { shownAfterClose = Form3->Visible() && Form3->Modal(); });
  StartClientAt(milliseconds{800}, Requests(1));
  StopAt(milliseconds{1800});
  std::optional<bool> shownAfterRun;
  afterRun_ = [&] { shownAfterRun = Form3->Visible(); };
  Run(/*exitAfterRun=*/false);
  const Clock::time_point closed = Clock::now();

  ASSERT_TRUE(shownAfterClose.has_value());
  EXPECT_TRUE(*shownAfterClose) << "the close box closed the window during the run";
  EXPECT_EQ(BytesFromWindow(), kReplyFor123456) << "the run stopped answering";
  EXPECT_EQ(shownAfterRun, std::optional<bool>(true));
  EXPECT_FALSE(Form3->Visible());
  EXPECT_LE(closed - runEnd_, kLate) << "the window did not close when the run ended";
}

TEST_F(ScaleRun, TheCloseBoxWhileIdleClosesTheWindow) {
  std::optional<Clock::time_point> closeClicked;
  const int result = testsupport::RunWhileModal(Form3, [&] {
    closeClicked = Clock::now();
    Form3->Widget()->close();
  });
  ASSERT_TRUE(closeClicked.has_value());
  EXPECT_LE(Clock::now() - *closeClicked, kLate);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_NE(result, forms::mrNone);
}

}  // namespace
}  // namespace unit3test
