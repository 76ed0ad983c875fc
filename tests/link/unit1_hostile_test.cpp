// The link test window on hostile lines. Each case starts the test by the window's own Start
// button on a pseudo-terminal mapped to "COM1" and lets it poll at the chosen speed and rate;
// then, as a poll begins, a Stop key press is queued the way the window system queues it, so
// that it waits behind that poll. Stop must win over the tick that falls due meanwhile and put
// the closing sequence on the line within 3 s of the press; the counters shown must add up;
// and a device that must not open is never written to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "com_port_override.h"
#include "hand_frames.h"
#include "hostile_register.h"
#include "port_failure_text.h"
#include "pty_pair.h"
#include "qt_events.h"
#include "qt_input.h"
#include "qt_queued_input.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::Bytes;

constexpr int k9600 = 6;  // items of the speed list
constexpr int k38400 = 10;
constexpr int kRate25 = 0;  // items of the rate group
constexpr int kContinuous = 14;

// Stop always wins: from the press to the closing sequence's last byte on the line.
constexpr auto kStopBound = 3s;
// How long a case may poll until its Stop is queued; far above what any case needs.
constexpr auto kPollingWait = 30s;
constexpr auto kWireWait = 1s;
// How long the window is watched for polls that must not come: after Stop, after a refusal.
constexpr auto kQuietWatch = 300ms;
constexpr auto kNoWriteWatch = 100ms;
constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
// Noise is held to the port's input queue; the rest is dropped (as the serial layer's tests
// show in detail), so only about one queue's worth of polls meets it.
constexpr auto kQueue = static_cast<std::int32_t>(serial::kQueueSize);

// Where "COM1" leads.
enum class Device {
  PseudoTerminal,       // a line with a hostile register at its other end
  ControllingTerminal,  // /dev/tty
  Multiplexer,          // /dev/ptmx
  HeldPseudoTerminal,   // a line that another program holds with TIOCEXCL
};

// What the PC's side of the line must carry once the test has stopped.
enum class WireShape {
  RequestsThenClosing,  // one request per poll, then the closing sequence
  AnsweredThenClosing,  // one request and its acknowledgement per poll, then the closing
  AnsweredThenGone,     // the two answered polls, the third request, then nothing
  FillOnly,             // the bytes that filled the line before Start, and none of the PC's
  Unseen,               // nothing of it can reach the register's end
  Nothing,              // the port did not open: not one byte
};

using CounterMember = std::int32_t TLinkCounters::*;

// The range of an outcome counter; counters that a case does not list stay 0.
struct CountRange {
  CounterMember counter;
  std::int32_t least;
  std::int32_t most;
};

constexpr CounterMember kOk = &TLinkCounters::Ok;
constexpr CounterMember kPortError = &TLinkCounters::PortError;
constexpr CounterMember kNoReply = &TLinkCounters::NoReply;
constexpr CounterMember kBadReply = &TLinkCounters::BadReply;
constexpr CounterMember kNoBlockEnd = &TLinkCounters::NoBlockEnd;

// When the Stop press is queued: at the start of the first tick at which the counters hold
// this, before the tick's poll.
using StopWhen = bool (*)(const TLinkCounters&);

template <std::int32_t N>
bool AfterPolls(const TLinkCounters& c) {
  return c.Total >= N;
}
template <std::int32_t N>
bool AfterNoReplies(const TLinkCounters& c) {
  return c.NoReply >= N;
}

struct HostileCase {
  const char* name;
  Device device;
  Hostility hostility;  // of the register at the line's other end
  int speedItem;
  int rateItem;
  StopWhen stopWhen;  // nullptr: the port does not open, so there is no Stop
  std::vector<CountRange> outcomes;
  WireShape wire;
  serial::PortErrorKind refusal;  // None: the port opens
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Each counter with the edit box that shows it.
struct CounterView {
  const char* name;
  CounterMember counter;
  forms::TEdit* TForm1::*edit;
};

constexpr CounterView kTotalView{"Total", &TLinkCounters::Total, &TForm1::Edit1};
constexpr CounterView kOutcomeViews[] = {
    {"Ok", kOk, &TForm1::Edit2},
    {"PortError", kPortError, &TForm1::Edit7},
    {"NoReply", kNoReply, &TForm1::Edit3},
    {"BadReply", kBadReply, &TForm1::Edit4},
    {"NoBlockEnd", kNoBlockEnd, &TForm1::Edit5},
    {"NoChecksum", &TLinkCounters::NoChecksum, &TForm1::Edit6},
};

std::int32_t Shown(const CounterView& view) { return std::stoi((Form1->*view.edit)->Text()); }

// The counts as the edit boxes show them: each as its counter holds it, the outcomes adding up
// to Total and the Starts that failed, each outcome in the case's range.
void ExpectCountsShown(const HostileCase& c, std::int32_t failedStarts) {
  EXPECT_EQ(Shown(kTotalView), Form1->Counters.Total);
  std::int32_t outcomes = 0;
  for (const CounterView& view : kOutcomeViews) {
    SCOPED_TRACE(view.name);
    const std::int32_t shown = Shown(view);
    EXPECT_EQ(shown, Form1->Counters.*view.counter);
    outcomes += shown;
    CountRange range{view.counter, 0, 0};
    for (const CountRange& listed : c.outcomes) {
      if (listed.counter == view.counter) range = listed;
    }
    EXPECT_GE(shown, range.least);
    EXPECT_LE(shown, range.most);
  }
  EXPECT_EQ(outcomes, Shown(kTotalView) + failedStarts);
}

Bytes Times(std::size_t count, const Bytes& frame) {
  return testsupport::Join(std::vector<Bytes>(count, frame));
}

// What the register's end must have received, or nullopt where it can see nothing.
std::optional<Bytes> ExpectedWire(WireShape shape, const TLinkCounters& counters,
                                  std::size_t filled) {
  using testsupport::kAcknowledgement;
  using testsupport::kClosingSequence;
  using testsupport::kRequestRegister1;
  switch (shape) {
    case WireShape::RequestsThenClosing:
      return testsupport::Join(
          {Times(static_cast<std::size_t>(counters.Total), kRequestRegister1), kClosingSequence});
    case WireShape::AnsweredThenClosing:
      return testsupport::Join({Times(static_cast<std::size_t>(counters.Total),
                                      testsupport::Join({kRequestRegister1, kAcknowledgement})),
                                kClosingSequence});
    case WireShape::AnsweredThenGone:
      return testsupport::Join({Times(HostileRegister::kAnsweredBeforeGone,
                                      testsupport::Join({kRequestRegister1, kAcknowledgement})),
                                kRequestRegister1});
    case WireShape::FillOnly:
      return Bytes(filled, kStallFill);
    case WireShape::Nothing:
      return Bytes{};
    case WireShape::Unseen:
      break;
  }
  return std::nullopt;
}

// clang-format off
const std::vector<HostileCase> kHostileCases = {
    // A slow reply is read to its end and answered. Every other dripping poll ends at its
    // bound, the reply buffer or the fill limit (a reply byte in flight at that moment is the
    // next poll's wrong first byte; a register slowed by a busy machine, no reply). The press
    // waits behind the first poll, whose tick came from the timer's count, or behind a later
    // one, whose tick the window layer delivers itself after the long poll before it.
    {"SlowDripWithCrAt9600ContinuousStopInFirstPoll", Device::PseudoTerminal,
     Hostility::SlowDripWithCr, k9600, kContinuous, AfterPolls<0>,
     {{kOk, 1, 1}}, WireShape::AnsweredThenClosing, serial::PortErrorKind::None},
    {"SlowDripWithCrAt38400Every25Ms", Device::PseudoTerminal, Hostility::SlowDripWithCr,
     k38400, kRate25, AfterPolls<3>,
     {{kOk, 1, kAny}}, WireShape::AnsweredThenClosing, serial::PortErrorKind::None},
    {"SlowDripWithoutCrAt9600Every25Ms", Device::PseudoTerminal, Hostility::SlowDripWithoutCr,
     k9600, kRate25, AfterPolls<2>,
     {{kNoBlockEnd, 1, kAny}, {kBadReply, 0, kAny}, {kNoReply, 0, kAny}},
     WireShape::RequestsThenClosing, serial::PortErrorKind::None},
    {"SlowDripWithoutCrAt38400Continuous", Device::PseudoTerminal, Hostility::SlowDripWithoutCr,
     k38400, kContinuous, AfterPolls<3>,
     {{kNoBlockEnd, 1, kAny}, {kBadReply, 0, kAny}, {kNoReply, 0, kAny}},
     WireShape::RequestsThenClosing, serial::PortErrorKind::None},
    {"FillDripAt9600ContinuousStopInFirstPoll", Device::PseudoTerminal,
     Hostility::FillDrip, k9600, kContinuous, AfterPolls<0>,
     {{kNoBlockEnd, 1, kAny}, {kBadReply, 0, kAny}, {kNoReply, 0, kAny}},
     WireShape::RequestsThenClosing, serial::PortErrorKind::None},
    {"FillDripAt38400Every25Ms", Device::PseudoTerminal, Hostility::FillDrip,
     k38400, kRate25, AfterPolls<3>,
     {{kNoBlockEnd, 1, kAny}, {kBadReply, 0, kAny}, {kNoReply, 0, kAny}},
     WireShape::RequestsThenClosing, serial::PortErrorKind::None},
    // The first poll's request waits out the stall guard; later ones find the line stalled
    // at once.
    {"StalledOutputAt9600ContinuousStopInFirstPoll", Device::PseudoTerminal,
     Hostility::StalledOutput, k9600, kContinuous, AfterPolls<0>,
     {{kNoReply, 1, 1}}, WireShape::FillOnly, serial::PortErrorKind::None},
    {"StalledOutputAt38400Every25Ms", Device::PseudoTerminal, Hostility::StalledOutput,
     k38400, kRate25, AfterPolls<3>,
     {{kNoReply, 4, 4}}, WireShape::FillOnly, serial::PortErrorKind::None},
    // Stop once the backlog is gone and the line is silent again.
    {"NoiseBacklogAt38400Continuous", Device::PseudoTerminal, Hostility::NoiseBacklog,
     k38400, kContinuous, AfterNoReplies<2>,
     {{kBadReply, kQueue, 4 * kQueue}, {kNoReply, 3, 3}},
     WireShape::RequestsThenClosing, serial::PortErrorKind::None},
    {"VanishedDeviceAt38400Continuous", Device::PseudoTerminal, Hostility::VanishedDevice,
     k38400, kContinuous, AfterNoReplies<2>,
     {{kOk, 2, 2}, {kNoReply, 3, 3}}, WireShape::AnsweredThenGone, serial::PortErrorKind::None},
    {"ControllingTerminal", Device::ControllingTerminal, Hostility::Silent, k38400, kContinuous,
     nullptr, {{kPortError, 1, 1}}, WireShape::Unseen, serial::PortErrorKind::NotSerialLine},
    {"Multiplexer", Device::Multiplexer, Hostility::Silent, k38400, kContinuous,
     nullptr, {{kPortError, 1, 1}}, WireShape::Unseen, serial::PortErrorKind::NotSerialLine},
    // As root the kernel lets a second open through TIOCEXCL; the port must see the flag.
    {"HeldExclusivelyByAnotherProgram", Device::HeldPseudoTerminal, Hostility::Silent, k38400,
     kContinuous, nullptr, {{kPortError, 1, 1}}, WireShape::Nothing, serial::PortErrorKind::Busy},
};
// clang-format on

// A program that holds the line with TIOCEXCL, as long as the object lives.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& device)
      : fd_(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ >= 0 && ioctl(fd_, TIOCEXCL) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~ExclusiveHolder() {
    if (fd_ >= 0) close(fd_);
  }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

  bool Holds() const { return fd_ >= 0; }
  bool FlagStillSet() const {
    int flag = 0;
    return fd_ >= 0 && ioctl(fd_, TIOCGEXCL, &flag) == 0 && flag != 0;
  }

 private:
  int fd_;
};

class Unit1HostileTest : public Unit1Test, public testing::WithParamInterface<HostileCase> {
 protected:
  void SetUp() override {
    Unit1Test::SetUp();
    ASSERT_TRUE(line_.Ok()) << line_.Error();
  }

  std::string DevicePath(Device device) const {
    switch (device) {
      case Device::ControllingTerminal:
        return "/dev/tty";
      case Device::Multiplexer:
        return "/dev/ptmx";
      case Device::PseudoTerminal:
      case Device::HeldPseudoTerminal:
        break;
    }
    return line_.SlavePath();
  }

  // The window shown, with the case's speed and rate and "COM1" chosen.
  static void Choose(const HostileCase& c) {
    ShowMainWindow();
    Form1->RadioGroup1->SetItemIndex(testsupport::kTestPortIndex);
    Form1->ComboBox2->SetItemIndex(c.speedItem);
    Form1->RadioGroup2->SetItemIndex(c.rateItem);
  }

  // What the register's end received, compared once it is all there and no stray byte
  // followed. The register of a stalled line reads nothing: the test reads its end now.
  void ExpectWire(const HostileCase& c, const HostileRegister& peer) {
    const std::optional<Bytes> expected = ExpectedWire(c.wire, Form1->Counters, filled_);
    if (!expected) return;
    if (c.wire == WireShape::FillOnly) {
      EXPECT_EQ(line_.ReadFromMaster(expected->size() + 1, kWireWait), *expected);
      return;
    }
    peer.WaitForWire(expected->size(), kWireWait);
    peer.WaitForWire(expected->size() + 1, kNoWriteWatch);
    EXPECT_EQ(peer.Wire(), *expected);
  }

  // The window's own tick, with the Stop press queued as the case's tick begins, behind which
  // the tick's poll then runs.
  void QueueStopAsTheCaseSays(const HostileCase& c) {
    Form1->Timer1->OnTimer = [this, &c](forms::TObject* sender) {
      if (!pressed_ && c.stopWhen && c.stopWhen(Form1->Counters)) {
        pressed_ = Clock::now();
        pollsByThePress_ = Form1->Counters.Total + 1;
        testsupport::QueueKeyClick(Form1->Button2, Qt::Key_Space);
      }
      Form1->Timer1Timer(sender);
    };
  }

  // A Start on a port that must not open: the window stays idle, the failed Start counted as
  // a port error and explained in the port's tooltip.
  static void ExpectRefused(const HostileCase& c) {
    EXPECT_EQ(Form1->LinkPort, nullptr);
    EXPECT_EQ(serial::SystemPorts().LastError().kind, c.refusal)
        << serial::SystemPorts().LastError().osText;
    testsupport::PumpFor(kQuietWatch);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_FALSE(Form1->Button2->Enabled());
    EXPECT_TRUE(Form1->Button1->Enabled());
    const std::string advice =
        serial::PortFailureAdvice("COM1", serial::PortError{c.refusal, "", {}});
    const std::string hint = Form1->RadioGroup1->ItemHint(testsupport::kTestPortIndex);
    EXPECT_NE(hint.find(advice), std::string::npos) << hint;
    ExpectCountsShown(c, 1);
  }

  // Fills the line's queue towards the register, so that it takes no more bytes.
  bool StallTheLine() {
    const std::optional<std::size_t> filled = FillOutputQueue(line_.SlavePath());
    filled_ = filled.value_or(0);
    return filled.has_value();
  }

  testsupport::PtyPair line_;
  std::size_t filled_ = 0;                    // bytes queued by StallTheLine()
  std::optional<Clock::time_point> pressed_;  // when the Stop press was queued
  std::int32_t pollsByThePress_ = 0;          // the poll behind which it waited included
};

TEST_P(Unit1HostileTest, StopWinsWithinItsBoundAndTheCountsAndBytesAddUp) {
  const HostileCase& c = GetParam();
  const std::string device = DevicePath(c.device);
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) {
    GTEST_SKIP() << device << " is not on this machine";
  }
  if (c.hostility == Hostility::StalledOutput) {
    ASSERT_TRUE(StallTheLine());
  }
  std::optional<ExclusiveHolder> holder;
  if (c.device == Device::HeldPseudoTerminal) {
    holder.emplace(device);
    ASSERT_TRUE(holder->Holds());
  }
  const testsupport::ComPortOverride com1(device);
  const HostileRegister peer(line_, c.hostility);
  Choose(c);
  QueueStopAsTheCaseSays(c);
  testsupport::ClickButton(Form1->Button1);

  if (c.refusal != serial::PortErrorKind::None) {
    ExpectRefused(c);
    ExpectWire(c, peer);
    if (holder) {
      EXPECT_TRUE(holder->FlagStillSet()) << "the holder's exclusive flag was cleared";
    }
    return;
  }
  ASSERT_NE(Form1->LinkPort, nullptr) << serial::SystemPorts().LastError().osText;
  ASSERT_TRUE(testsupport::WaitUntil([this] { return pressed_.has_value(); }, kPollingWait))
      << "polls so far: " << Form1->Counters.Total;
  ASSERT_TRUE(testsupport::WaitUntil([] { return Form1->LinkPort == nullptr; }, kPollingWait));
  const Clock::time_point stopped = Clock::now();
  testsupport::PumpFor(kQuietWatch);

  EXPECT_LE(stopped - *pressed_, kStopBound);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Button1->Enabled());
  EXPECT_EQ(Form1->Counters.Total, pollsByThePress_) << "a poll started after the Stop press";
  ExpectCountsShown(c, 0);
  ExpectWire(c, peer);
  // Where the closing sequence reaches the register, its last byte is the end of Stop.
  Clock::time_point done = stopped;
  if (c.wire == WireShape::RequestsThenClosing) {
    ASSERT_TRUE(peer.LastArrival().has_value());
    done = *peer.LastArrival();
    EXPECT_LE(done - *pressed_, kStopBound) << "the closing sequence came too late";
  }
  RecordProperty(
      "StopMs",
      static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(done - *pressed_).count()));
}

INSTANTIATE_TEST_SUITE_P(Lines, Unit1HostileTest, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unit1test
