// The scale test button opens its window modally; meanwhile the main window takes no input.
// The About window's modal behaviour is tested with that window.
#include <gtest/gtest.h>

#include <memory>

#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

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

TEST_F(Unit1ModalTest, ScaleTestOpensModallyAndTheMainWindowTakesNoInput) {
  bool startTookEffect = true;
  ASSERT_TRUE(testsupport::RunWhenModal(
      Form3, [] { testsupport::ClickButton(Form1->Button6); },
      [&] {
        testsupport::ClickButton(Form1->Button1);  // Start, behind the modal window
        testsupport::PumpFor(kSettle);
        startTookEffect = Form1->Timer1->Enabled() || Form1->Counters.PortError != 0;
        Form3->Close();
      }));
  EXPECT_FALSE(Form3->Modal());
  EXPECT_FALSE(startTookEffect) << "the main window took a click while the scale test was open";
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Counters.Total, 0);
}

}  // namespace
}  // namespace unit1test
