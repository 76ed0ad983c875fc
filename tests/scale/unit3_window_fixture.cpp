/*
 * Plays one run of the scale test window and records what it shows. Actions queued before Run
 * become single-shot timers once the window is modal; the click on Start then holds the caller
 * until the run is over, and the timers fire inside it. Meanwhile the paint filter and the message
 * sampler fill paints_ and messages_, which the query methods reduce afterwards, along with the
 * client's log of wire bytes. Starting the client moves the line out of the fixture, so the order
 * is SetUp, scheduling, Run, then the queries.
 */
#include "unit3_window_fixture.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "qt_input.h"
#include "qt_modal.h"
#include "unit1.h"
#include "unit3.h"

namespace unit3test {

namespace {
// A text that comes and goes between two samples is missed, so this bounds how brief a message can
// be and still be recorded.
constexpr auto kMessageSampling = milliseconds{5};
}  // namespace

// Records every paint of the bar with the brush it is painted with: the 300 ms signals hold
// the GUI thread, so what the bar showed can only be seen as it is painted.
class ScaleWindowTest::BarWatcher : public QObject {
 public:
  // Form3 must already exist, so SetUp makes the watcher after the windows.
  explicit BarWatcher(ScaleWindowTest* test) : test_(test) {
    Form3->Shape1->Widget()->installEventFilter(this);
  }
  ~BarWatcher() override {
    if (Form3 != nullptr) Form3->Shape1->Widget()->removeEventFilter(this);
  }

  // Runs before the widget handles the paint, and passes the base class's answer on so that the
  // bar is still drawn.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      test_->paints_.push_back(
          {Clock::now(), Form3->Shape1->BrushColor(), Form3->Label2->Caption()});
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  ScaleWindowTest* test_;
};

// Defined here, where BarWatcher is a complete type: the unique_ptr member cannot delete it where
// it is only declared.
ScaleWindowTest::ScaleWindowTest() = default;
ScaleWindowTest::~ScaleWindowTest() = default;

// A compound control may give the focus to a child widget, so descendants count as well; no focus
// at all gives false.
bool HoldsFocus(forms::TControl* control) {
  QWidget* focus = testsupport::FocusWidgetOf(control->Widget());
  return focus != nullptr && (focus == control->Widget() || control->Widget()->isAncestorOf(focus));
}

void ScaleWindowTest::SetUp() {
  WindowSetTest::SetUp();
  Form1->Settings.ControlWeightText = "123,456";
  Form1->Settings.Timeout = 1;

  // A failed open ends SetUp here and the test body does not run; TearDown still does, and its
  // resets do nothing on the members left empty.
  sim::EndpointResult opened = sim::Endpoint::OpenPseudoTerminal();
  ASSERT_TRUE(opened.endpoint.has_value()) << opened.error;
  line_ = std::move(opened.endpoint);
  linePath_ = line_->PeerPath();
  lineMapping_.emplace(linePath_);
  Form3->ComboBox2->SetItemIndex(testsupport::kTestPortIndex);
  barWatcher_ = std::make_unique<BarWatcher>(this);
}

// The order matters: the watcher goes while the bar it filters still exists, and the port mapping
// outlasts the windows that may use it.
void ScaleWindowTest::TearDown() {
  client_.reset();  // joins its thread
  barWatcher_.reset();
  WindowSetTest::TearDown();
  lineMapping_.reset();
}

// Only queues the action. Run reads the list once, before it clicks Start, so an action added
// during the run gets no timer.
void ScaleWindowTest::At(milliseconds offset, std::function<void()> action) {
  actions_.emplace_back(offset, std::move(action));
}

void ScaleWindowTest::StopAt(milliseconds offset) {
  At(offset, [] { testsupport::ClickButton(Form3->Button3); });
}

void ScaleWindowTest::StartClient(sim::ScaleClientConfig config) {
  ASSERT_TRUE(line_.has_value()) << "one client per line";
  client_ = std::make_unique<sim::ScaleClient>(std::move(*line_), std::move(config));
  // A moved-from optional still holds a value; the reset is what makes a second StartClient stop
  // at the assertion above.
  line_.reset();
  ASSERT_TRUE(client_->Start());
}

void ScaleWindowTest::StartClientAt(milliseconds offset, sim::ScaleClientConfig config) {
  // The captured config is const inside the lambda, so each firing passes on a copy.
  At(offset, [this, config = std::move(config)] { StartClient(config); });
}

void ScaleWindowTest::Run(bool exitAfterRun) {
  testsupport::RunWhileModal(Form3, [this, exitAfterRun] {
    // Timers of this run go with it, so none of them fires into a later showing.
    QObject runScope;
    // Declared after its parent, so it is destroyed first and detaches itself; the parent never
    // tries to delete this stack object.
    QTimer messageSampler(&runScope);
    messageSampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&messageSampler, &QTimer::timeout, &runScope, [this] {
      const std::string text = Form3->Label2->Caption();
      // Only neighbours are compared: the texts A, A, B, A leave three entries.
      if (messages_.empty() || messages_.back().text != text) {
        messages_.push_back({Clock::now(), text});
      }
    });
    messageSampler.start(kMessageSampling);
    // Offsets count from this point, a moment before start_ is taken. The list is not cleared, so
    // a second Run would schedule the same actions again.
    for (const auto& [offset, action] : actions_) {
      QTimer::singleShot(offset, Qt::PreciseTimer, &runScope, action);
    }
    QTimer::singleShot(kRunGuard, Qt::PreciseTimer, &runScope, [this] {
      // Stop is disabled once no run is going on, so a guard that fires during afterRun_ does
      // nothing.
      if (!Form3->Button3->Enabled()) return;
      guardStopped_ = true;
      Form3->Button3->Click();
    });
    start_ = Clock::now();
    testsupport::ClickButton(Form3->Button2);
    // Reached only when the click's handler has returned, which is after the whole run.
    runEnd_ = Clock::now();
    if (afterRun_) afterRun_();
    if (exitAfterRun) testsupport::ClickButton(Form3->Button1);
  });
  EXPECT_FALSE(guardStopped_) << "the run was still going at the guard, which pressed Stop";
}

// Truncates towards zero: 1.9 ms after the start gives 1.
milliseconds ScaleWindowTest::SinceStart(Clock::time_point time) const {
  return std::chrono::duration_cast<milliseconds>(time - start_);
}

// Keeps the first paint of each stretch of one colour, with its time and message: red, red, white,
// red gives three entries. Paints from before Start count too, as the watcher is in place from
// SetUp on.
std::vector<BarPaint> ScaleWindowTest::BarChanges() const {
  std::vector<BarPaint> changes;
  for (const BarPaint& paint : paints_) {
    if (changes.empty() || changes.back().colour != paint.colour) changes.push_back(paint);
  }
  return changes;
}

// Gives one entry for each stretch of the colour, not for each repaint within it.
std::vector<BarPaint> ScaleWindowTest::PaintsOf(forms::TColor colour) const {
  std::vector<BarPaint> found;
  for (const BarPaint& change : BarChanges()) {
    if (change.colour == colour) found.push_back(change);
  }
  return found;
}

std::vector<std::string> ScaleWindowTest::Messages() const {
  std::vector<std::string> texts;
  for (const MessageChange& change : messages_) texts.push_back(change.text);
  return texts;
}

std::vector<std::uint8_t> ScaleWindowTest::BytesFromWindow() const {
  if (!client_) return {};
  return client_->Log().Bytes(sim::Direction::FromPc);
}

std::vector<Clock::time_point> ScaleWindowTest::RequestTimes() const {
  std::vector<Clock::time_point> times;
  if (!client_) return times;
  constexpr std::size_t kRequestLength = 8;
  std::size_t position = 0;
  for (const sim::WireByte& byte : client_->Log().Entries()) {
    if (byte.direction != sim::Direction::ToPc) continue;
    // Bytes 0, 8, 16 and so on open a request. Bytes from the window are skipped before counting,
    // so replies in between do not shift the grouping; a request cut short still counts by its
    // first byte.
    if (position % kRequestLength == 0) times.push_back(byte.time);
    ++position;
  }
  return times;
}

std::optional<Clock::time_point> ScaleWindowTest::LastByteFromWindow() const {
  std::optional<Clock::time_point> last;
  if (!client_) return last;
  for (const sim::WireByte& byte : client_->Log().Entries()) {
    if (byte.direction == sim::Direction::FromPc) last = byte.time;
  }
  return last;
}

std::ostream& operator<<(std::ostream& out, const ButtonStates& states) {
  return out << "Start " << states.start << ", Stop " << states.stop << ", Reset " << states.reset
             << ", Exit " << states.exit;
}

ButtonStates ShownButtons() {
  return {.start = Form3->Button2->Enabled(),
          .stop = Form3->Button3->Enabled(),
          .reset = Form3->Button4->Enabled(),
          .exit = Form3->Button1->Enabled()};
}

}  // namespace unit3test
