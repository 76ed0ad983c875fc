// The Qt widgets under the standard controls: palettes, size hints, text formats,
// and frames. The behaviour that holds on every backend is in std_controls_test.cpp.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <chrono>

#include "qt_events.h"
#include "qt_input.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// A form with one button, shown.
class ButtonLookTest : public testing::Test {
 protected:
  ButtonLookTest() : form_(MakeForm()), button_(new forms::TButton(form_.get())) {
    button_->SetBounds(10, 10, 92, 31);
    button_->SetCaption("Старт");
    form_->Show();
    testsupport::PumpFor(std::chrono::milliseconds{50});
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TButton* button_;
};

TEST_F(ButtonLookTest, ADisabledButtonIsDrawnGreyedOut) {
  // The form's font colour must not paint over the style's disabled text colour.
  const QPalette& palette = button_->Widget()->palette();
  EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
            palette.color(QPalette::Active, QPalette::ButtonText));
}

TEST(LabelTest, WithAutoSizeItTakesItsSizeHint) {
  auto form = MakeForm();
  form->Show();  // labels are fitted to their texts once their form is on the screen
  auto* label = new forms::TLabel(form.get());
  label->SetBounds(8, 24, 5, 25);
  label->SetCaption("От кассы нет запроса на вес!");
  const QWidget* widget = label->Widget();
  EXPECT_EQ(widget->size(), widget->sizeHint());
}

TEST(LabelTest, ShowsItsTextAsPlainText) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetCaption("<b>1</b>");
  EXPECT_EQ(static_cast<QLabel*>(label->Widget())->textFormat(), Qt::PlainText);
}

TEST(LabelTest, TransparentLetsTheParentShowThrough) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  EXPECT_FALSE(label->Transparent());
  EXPECT_TRUE(label->Widget()->autoFillBackground());
  label->SetTransparent(true);
  EXPECT_FALSE(label->Widget()->autoFillBackground());
}

TEST(PanelTest, ShowsItsBevelAndCaption) {
  auto form = MakeForm();
  auto* panel = new forms::TPanel(form.get());
  EXPECT_EQ(panel->BevelOuter(), forms::TBevelCut::bvRaised);
  const auto* frame = static_cast<QFrame*>(panel->Widget());
  EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
  panel->SetBevelOuter(forms::TBevelCut::bvNone);
  EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
  panel->SetCaption("Panel1");
  EXPECT_EQ(panel->Caption(), "Panel1");
}

}  // namespace
