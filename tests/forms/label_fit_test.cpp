// Auto-sized labels in a face wider than the designed one: a text that would run past the
// parent's client area is drawn condensed so that it fits, and in the face as designed again
// once it fits; the label sizes itself to the text as drawn. The stretches Qt picks are in
// label_stretch_test.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

// The message line of the scale test window: its panel, its place and its font.
constexpr int kPanelLeft = 8;
constexpr int kPanelTop = 10;
constexpr int kPanelWidth = 337;
constexpr int kPanelHeight = 89;
constexpr int kLabelLeft = 8;
constexpr int kLabelTop = 24;
// Wide enough for every text here in the face as designed.
constexpr int kWidePanelWidth = 3 * kPanelWidth;
const forms::TFont kMessageFont{.Name = "MS Sans Serif", .Height = 23};

// A shown form with one panel and one auto-sized label in it.
class LabelFitTest : public testing::Test {
 protected:
  LabelFitTest() : form_(formstest::MakeForm()) {
    form_->Show();
    form_->SetClientSize(3 * 349, 465);
    panel_ = new forms::TPanel(form_.get());
    label_ = new forms::TLabel(panel_);
    SetPanelWidth(kPanelWidth);
    label_->SetBounds(kLabelLeft, kLabelTop, 5, 25);
  }

  void SetPanelWidth(int width) { panel_->SetBounds(kPanelLeft, kPanelTop, width, kPanelHeight); }

  // From the label's left edge to the right edge of the panel's client area.
  int Room() const {
    return formsdriver::ShownClientArea(panel_).right - formsdriver::ShownBounds(label_).left;
  }

  // The widths of the text and of the label in the face as designed, shown where the text
  // fits as it stands.
  struct Widths {
    int text;
    int label;
  };
  Widths AsDesigned(const std::string& text) {
    SetPanelWidth(kWidePanelWidth);
    label_->SetCaption(text);
    const Widths widths{formsdriver::DrawnTextWidth(label_), formsdriver::ShownWidth(label_)};
    SetPanelWidth(kPanelWidth);
    return widths;
  }

  void ExpectSizedToTheText() const {
    EXPECT_GE(formsdriver::ShownWidth(label_), formsdriver::DrawnTextWidth(label_));
  }

  // The label ends inside the panel's client area, where the platform's faces allow it.
  void ExpectInsideTheRoom() const {
    const int right = formsdriver::ShownBounds(label_).right;
    const int edge = formsdriver::ShownClientArea(panel_).right;
    if (right <= edge) return;
    const auto why = formsdriver::PlatformKeeps(formsdriver::PlatformRule::FaceNarrowsInWholeSteps);
    if (why) GTEST_SKIP() << *why;
    ADD_FAILURE() << "the label ends at " << right << ", past the edge at " << edge;
  }

  std::unique_ptr<formstest::TestForm> form_;
  forms::TPanel* panel_ = nullptr;
  forms::TLabel* label_ = nullptr;
};

struct FitCase {
  const char* name;
  std::string text;
  bool ownFont;    // the label has the message font, or takes the form's
  int panelWidth;  // design pixels
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

class LabelFitCaseTest : public LabelFitTest, public testing::WithParamInterface<FitCase> {};

TEST_P(LabelFitCaseTest, AnOverflowingTextIsCondensedToFitAndAFittingOneKeptAsDesigned) {
  const FitCase& c = GetParam();
  if (c.ownFont) label_->SetFont(kMessageFont);
  const Widths designed = AsDesigned(c.text);
  SetPanelWidth(c.panelWidth);
  label_->SetCaption(c.text);
  const int drawn = formsdriver::DrawnTextWidth(label_);
  ExpectSizedToTheText();
  if (designed.label <= Room()) {
    EXPECT_EQ(drawn, designed.text) << "a text that fits was condensed";
  } else {
    EXPECT_LT(drawn, designed.text) << "a text that overflows was not condensed";
    ExpectInsideTheRoom();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelFitCaseTest,
    testing::Values(
        FitCase{"AnsweredMessage", "От кассы получен запрос на вес!", true, kPanelWidth},
        FitCase{"BadRequestMessage", "Некорректный запрос от кассы!", true, kPanelWidth},
        FitCase{"ShortText", "Кг.", true, kPanelWidth},
        FitCase{"FormFontInANarrowPanel", "Номер COM порта: COM1", false, 150},
        FitCase{"FormFontThatFits", "Номер COM порта:", false, kPanelWidth}),
    [](const auto& info) { return std::string(info.param.name); });

// The answered message, in the message font, overflows its panel in the stand-in face.
TEST_F(LabelFitTest, TheDesignedFaceComesBackOnceTheTextFits) {
  label_->SetFont(kMessageFont);
  const std::string text = "От кассы получен запрос на вес!";
  const Widths designed = AsDesigned(text);
  label_->SetCaption(text);
  ASSERT_LT(formsdriver::DrawnTextWidth(label_), designed.text) << "the text was not condensed";
  SetPanelWidth(kWidePanelWidth);
  EXPECT_EQ(formsdriver::DrawnTextWidth(label_), designed.text) << "after the parent widened";
  const Widths shortText = AsDesigned("Кг.");
  label_->SetCaption(text);
  label_->SetCaption("Кг.");
  EXPECT_EQ(formsdriver::DrawnTextWidth(label_), shortText.text) << "after a shorter text";
  ExpectSizedToTheText();
}

TEST_F(LabelFitTest, WithoutAutoSizeTheFaceStaysAsDesigned) {
  label_->SetFont(kMessageFont);
  const std::string text = "От кассы получен запрос на вес!";
  const Widths designed = AsDesigned(text);
  label_->SetCaption(text);
  ASSERT_LT(formsdriver::DrawnTextWidth(label_), designed.text);
  label_->SetAutoSize(false);
  EXPECT_EQ(formsdriver::DrawnTextWidth(label_), designed.text);
}

}  // namespace
