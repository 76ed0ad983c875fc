// The Qt backend's paint pacing: a counter changed many times a frame is laid out and painted
// once per display frame, its text waiting for the paint unless someone may look at it in the
// box itself; a Repaint paints at once. (Win32 leaves the coalescing to WM_PAINT.)
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QScreen>
#include <QString>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "paint_pacing.h"
#include "qt_events.h"
#include "test_form.h"

namespace {

using forms::detail::FrameOf;
using forms::detail::PaintClock;
using std::chrono::milliseconds;

// Counts the paints of one widget and remembers what it showed at each.
class PaintCounter : public QObject {
 public:
  // Installs itself as an event filter on the widget and calls shown at each paint. The widget is
  // not owned and must outlive the counter, whose destructor still uses it; the tests keep the
  // counter in the test body, so it goes before the fixture's form.
  PaintCounter(QWidget* widget, std::function<QString()> shown)
      : widget_(widget), shown_(std::move(shown)) {
    widget_->installEventFilter(this);
  }
  ~PaintCounter() override { widget_->removeEventFilter(this); }

  int paints = 0;
  QString lastShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) {
      ++paints;
      // Read as the paint event arrives, before the widget itself handles it.
      lastShown = shown_();
    }
    // False passes the event on, so the widget still paints as usual.
    return false;
  }

 private:
  QWidget* widget_;
  std::function<QString()> shown_;
};

constexpr milliseconds kSettle{100};

// A counter behind a fast timer: changed and handed back to the loop every millisecond, while
// a button holds the focus, as Stop does during a run.
class CounterPaintTest : public testing::Test {
 protected:
  // A read-only, visible box without the focus is the state in which a new text waits for the
  // paint. The cases of TextAtOnceTest each undo one of these conditions. The final pump lets the
  // first paints pass, so they are not counted.
  CounterPaintTest()
      : form_(formstest::MakeForm()),
        counter_(new forms::TEdit(form_.get())),
        button_(new forms::TButton(form_.get())) {
    counter_->SetBounds(10, 10, 120, 24);
    counter_->SetReadOnly(true);
    button_->SetBounds(10, 100, 80, 24);
    form_->Show();
    button_->SetFocus();
    testsupport::PumpFor(kSettle);
  }

  // The box as Qt holds it, whose text may lag behind counter_->Text(). The cast is unchecked and
  // relies on the edit's widget being a QLineEdit.
  QLineEdit* Shown() const { return static_cast<QLineEdit*>(counter_->Widget()); }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TEdit* counter_;
  forms::TButton* button_;
};

TEST_F(CounterPaintTest, PaintsAtMostOncePerFrameAndShowsTheLastValueWithinAFrame) {
  constexpr milliseconds kRun{300};
  // Taken from the screen the box is on, so the limits below follow the display the test runs on.
  const PaintClock::duration frame = FrameOf(counter_->Widget()->screen()->refreshRate());
  PaintCounter painted(counter_->Widget(), [this] { return Shown()->text(); });
  int changes = 0;
  const auto until = PaintClock::now() + kRun;
  while (PaintClock::now() < until) {
    counter_->SetText(std::to_string(++changes));
    // Gives a due paint its chance after every change; without it the loop would never paint and
    // the upper limit would prove nothing.
    forms::Application()->ProcessMessages();
    std::this_thread::sleep_for(milliseconds{1});
  }
  // At 50 Hz a frame is 20 ms: 300 / 20 + 1 = 16 frames, so at most 17 paints are accepted and
  // more than 32 changes are required. The spare one allows for a paint at the edge of the run.
  const int framesInRun = static_cast<int>(kRun / frame) + 1;
  EXPECT_LE(painted.paints, framesInRun + 1) << changes << " changes";
  // With few changes the number of paints would stay low even without pacing.
  ASSERT_GT(changes, 2 * framesInRun) << "the loop ran too slowly to show any pacing";
  // The last change may still be waiting when the loop ends. The cast drops a fraction of a
  // millisecond, which the settling time more than covers.
  testsupport::PumpFor(std::chrono::duration_cast<milliseconds>(frame) + kSettle);
  EXPECT_EQ(painted.lastShown, QString::number(changes));
}

TEST_F(CounterPaintTest, ARunOfChangesWithinAFrameIsLaidOutOnceAndTheLayerHasEachAtOnce) {
  int layouts = 0;
  // QLineEdit emits textChanged whenever its text changes, so this counts how often a text really
  // reached the widget.
  QObject::connect(Shown(), &QLineEdit::textChanged, [&layouts] { ++layouts; });
  PaintCounter painted(counter_->Widget(), [this] { return Shown()->text(); });
  constexpr int kChanges = 20;
  // The loop never returns to the event loop, so no paint comes between the changes. Text() must
  // still give each value at once, while the widget receives only the last, 20.
  for (int value = 1; value <= kChanges; ++value) {
    counter_->SetText(std::to_string(value));
    EXPECT_EQ(counter_->Text(), std::to_string(value));
  }
  const PaintClock::duration frame = FrameOf(counter_->Widget()->screen()->refreshRate());
  testsupport::PumpFor(std::chrono::duration_cast<milliseconds>(frame) + kSettle);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(Shown()->text(), QString::number(kChanges));
  EXPECT_EQ(painted.lastShown, QString::number(kChanges));
}

// A box whose text someone may look at or edit in the box itself takes it at once.
struct AtOnceCase {
  const char* name;
  // Runs on the shown form before the text is set, and takes away one reason for the text to wait.
  std::function<void(forms::TForm*, forms::TEdit*)> prepare;
};

void PrintTo(const AtOnceCase& c, std::ostream* out) { *out << c.name; }

class TextAtOnceTest : public CounterPaintTest, public testing::WithParamInterface<AtOnceCase> {};

// Nothing is pumped between SetText and the checks, so the text can only have come from SetText
// itself.
TEST_P(TextAtOnceTest, TheBoxShowsTheNewTextBeforeAnyPaint) {
  GetParam().prepare(form_.get(), counter_);
  counter_->SetText("41");
  EXPECT_EQ(Shown()->text(), QStringLiteral("41"));
  // QLineEdit's own setText leaves the cursor at the end, which would be 2 for this text; the box
  // must show its beginning.
  EXPECT_EQ(Shown()->cursorPosition(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paint, TextAtOnceTest,
    testing::Values(
        AtOnceCase{"EditableBox",
                   [](forms::TForm*, forms::TEdit* edit) { edit->SetReadOnly(false); }},
        AtOnceCase{"HiddenWindow", [](forms::TForm* form, forms::TEdit*) { form->Hide(); }},
        AtOnceCase{"HiddenBox", [](forms::TForm*, forms::TEdit* edit) { edit->SetVisible(false); }},
        AtOnceCase{"FocusedBox",
                   [](forms::TForm*, forms::TEdit* edit) {
                     edit->SetFocus();
                     // The focus has to arrive before the text is set, or the box would still
                     // count as unfocused.
                     testsupport::PumpFor(kSettle);
                   }}),
    [](const testing::TestParamInfo<AtOnceCase>& info) { return info.param.name; });

TEST_F(CounterPaintTest, MakingTheBoxEditableShowsTheTextThatWaits) {
  counter_->SetText("9");
  // Proves that the text was held back; otherwise the check after SetReadOnly would pass for the
  // wrong reason.
  ASSERT_NE(Shown()->text(), QStringLiteral("9")) << "the text did not wait for the paint";
  counter_->SetReadOnly(false);
  EXPECT_EQ(Shown()->text(), QStringLiteral("9"));
}

// Two boxes wait at the same time and one is deleted before its paint. The pending work must
// forget the deleted box and still deliver the text of the other.
TEST_F(CounterPaintTest, ABoxDestroyedWhileItsTextWaitsLeavesThePaintUnharmed) {
  auto* second = new forms::TEdit(form_.get());
  second->SetBounds(10, 40, 120, 24);
  second->SetReadOnly(true);
  testsupport::PumpFor(kSettle);
  second->SetText("3");
  counter_->SetText("4");
  delete second;
  testsupport::PumpFor(kSettle);
  EXPECT_EQ(Shown()->text(), QStringLiteral("4"));
}

// The second change follows the first within moments, when pacing could still hold it back.
// Repaint must bring it to the screen without that wait, and the check runs before the loop is
// entered again.
TEST_F(CounterPaintTest, RepaintPaintsAtOnceEvenRightAfterAPaint) {
  PaintCounter painted(counter_->Widget(), [this] { return Shown()->text(); });
  counter_->SetText("1");
  forms::Application()->ProcessMessages();
  counter_->SetText("2");
  counter_->Repaint();
  EXPECT_EQ(painted.lastShown, QStringLiteral("2"));
}

}  // namespace
