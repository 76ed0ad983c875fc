// The About and scale test buttons: each opens its window modally; meanwhile the main window
// takes no input and its timer keeps polling.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "qt_events.h"
#include "qt_input.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

// Runs work once form is shown modally (watching for at most kPollWait), then closes it.
void WhenModal(forms::TForm* form, std::function<void()> work, bool& ran) {
  auto* watcher = new QTimer;
  watcher->setInterval(5);
  const auto deadline = std::chrono::steady_clock::now() + kPollWait;
  QObject::connect(watcher, &QTimer::timeout, watcher, [=, &ran, work = std::move(work)] {
    const bool late = std::chrono::steady_clock::now() > deadline;
    if (!form->Modal() && !late) return;
    watcher->stop();
    watcher->deleteLater();
    if (form->Modal()) {
      ran = true;
      work();
      form->Close();
    }
  });
  watcher->start();
}

class Unit1ModalTest : public Unit1Test {
 protected:
  void SetUp() override {
    Unit1Test::SetUp();
    register_ = AttachRegister();
    ASSERT_TRUE(register_->Ok()) << register_->Error();
    ShowMainWindow();
    Form1->RadioGroup1->SetItemIndex(0);
    Form1->RadioGroup2->SetItemIndex(0);  // 25 ms
  }

 private:
  std::unique_ptr<PtyRegister> register_;
};

TEST_F(Unit1ModalTest, AboutOpensModallyWhilePollingGoesOn) {
  testsupport::ClickButton(Form1->Button1);
  ASSERT_TRUE(Form1->Timer1->Enabled());
  bool ran = false;
  std::int32_t totalAtOpening = 0;
  std::int32_t totalBeforeClose = 0;
  bool stopTookEffect = true;
  WhenModal(
      Form2,
      [&] {
        totalAtOpening = Form1->Counters.Total;
        testsupport::ClickButton(Form1->Button2);  // Stop, behind the modal window
        testsupport::PumpFor(milliseconds{500});
        stopTookEffect = !Form1->Timer1->Enabled();
        totalBeforeClose = Form1->Counters.Total;
      },
      ran);
  testsupport::ClickButton(Form1->Button5);
  ASSERT_TRUE(ran);
  EXPECT_FALSE(Form2->Modal());
  EXPECT_FALSE(stopTookEffect) << "the main window took a click while About was open";
  EXPECT_GT(totalBeforeClose, totalAtOpening) << "the polls stopped while About was open";
  // Back in the main window: still running, and Stop works again.
  EXPECT_TRUE(Form1->Timer1->Enabled());
  testsupport::PumpFor(kSettle);
  testsupport::ClickButton(Form1->Button2);
  EXPECT_FALSE(Form1->Timer1->Enabled());
}

TEST_F(Unit1ModalTest, ScaleTestOpensModallyAndTheMainWindowTakesNoInput) {
  bool ran = false;
  bool startTookEffect = true;
  WhenModal(
      Form3,
      [&] {
        testsupport::ClickButton(Form1->Button1);  // Start, behind the modal window
        testsupport::PumpFor(kSettle);
        startTookEffect = Form1->Timer1->Enabled() || Form1->Counters.PortError != 0;
      },
      ran);
  testsupport::ClickButton(Form1->Button6);
  ASSERT_TRUE(ran);
  EXPECT_FALSE(Form3->Modal());
  EXPECT_FALSE(startTookEffect) << "the main window took a click while the scale test was open";
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Counters.Total, 0);
}

}  // namespace
}  // namespace unit1test
