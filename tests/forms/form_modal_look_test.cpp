// The Qt backend's way of blocking the forms behind a modal one: it leaves their widgets
// enabled, so that they are drawn exactly as before, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <chrono>

#include "qt_events.h"
#include "qt_modal.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

constexpr std::chrono::milliseconds kSettle{100};

// The counters behind the About window stay readable: the opener is drawn exactly as before,
// its own disabled controls still drawn disabled.
TEST(FormModalLookTest, OtherFormsLookAsTheyDoWhileAFormIsModal) {
  auto opener = MakeForm();
  auto modal = MakeForm();
  auto* button = new forms::TButton(opener.get());
  button->SetBounds(10, 10, 80, 30);
  button->SetCaption("Стоп");
  auto* counter = new forms::TEdit(opener.get());
  counter->SetBounds(100, 10, 80, 24);
  counter->SetReadOnly(true);
  counter->SetText("1234");
  auto* disabledButton = new forms::TButton(opener.get());
  disabledButton->SetBounds(100, 50, 80, 30);
  disabledButton->SetCaption("Стоп");
  disabledButton->SetEnabled(false);
  opener->Show();
  testsupport::PumpFor(kSettle);
  const QImage counterBefore = counter->Widget()->grab().toImage();
  const QImage buttonBefore = button->Widget()->grab().toImage();
  const QImage disabledBefore = disabledButton->Widget()->grab().toImage();
  QImage counterDuring;
  QImage buttonDuring;
  QImage disabledDuring;
  bool openerEnabled = false;
  testsupport::RunWhileModal(modal.get(), [&] {
    openerEnabled = opener->Widget()->isEnabled();
    counterDuring = counter->Widget()->grab().toImage();
    buttonDuring = button->Widget()->grab().toImage();
    disabledDuring = disabledButton->Widget()->grab().toImage();
    modal->Close();
  });
  EXPECT_TRUE(openerEnabled) << "the opener was disabled, which greys it out";
  EXPECT_EQ(counterDuring, counterBefore) << "the counter changed its look";
  EXPECT_EQ(buttonDuring, buttonBefore) << "the button changed its look";
  EXPECT_EQ(disabledDuring, disabledBefore);
  EXPECT_NE(disabledBefore, buttonBefore) << "a disabled button looks like an enabled one";
}

}  // namespace
