// A signal painted at once before the program sleeps: the message line given its text just
// before shows it together with the bar, so that the screen holds one state while it sleeps.
#include <gtest/gtest.h>

#include <chrono>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

constexpr std::chrono::milliseconds kSettle{150};

TEST(SignalPaintTest, RepaintAlsoPaintsWhatWaitsToBePaintedInItsWindow) {
  auto form = formstest::MakeForm();
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(8, 8, 280, 90);
  auto* message = new forms::TLabel(panel);
  message->SetBounds(8, 8, 5, 25);
  auto* bar = new forms::TShape(panel);
  bar->SetBounds(8, 50, 225, 25);
  bar->SetBrushColor(forms::TColor::clYellow);
  form->Show();
  formsdriver::PumpFor(kSettle);

  const formsdriver::PaintWatch messagePaints(message);
  const formsdriver::PaintWatch barPaints(bar);
  message->SetCaption("От кассы нет запроса на вес!");
  bar->SetBrushColor(forms::TColor::clRed);
  bar->Repaint();
  EXPECT_GE(barPaints.Paints(), 1);
  EXPECT_GE(messagePaints.Paints(), 1) << "the new message waits for the loop";
}

}  // namespace
