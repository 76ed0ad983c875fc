// Auto-sized labels with the fake's text measure, every character half as wide as the face is
// high: a text that would run past the parent's client area is condensed just enough to fit,
// never below the narrowest stretch; a text that fits keeps the face as designed; a text,
// face and room that were fitted once are not measured again. A form that has never been shown
// measures its labels once, at its first showing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "fake_desktop.h"
#include "forms.h"
#include "test_form.h"
#include "text_fit.h"

namespace {

using forms::detail::kDesignedStretch;
using forms::detail::kNarrowestStretch;

// The message line of the scale test window: its panel, its place and its font.
constexpr int kPanelLeft = 8;
constexpr int kPanelTop = 10;
constexpr int kPanelWidth = 337;
constexpr int kPanelHeight = 89;
constexpr int kLabelLeft = 8;
constexpr int kLabelTop = 24;
const forms::TFont kMessageFont{.Name = "MS Sans Serif", .Height = 23};
const std::string kAnswered = "От кассы получен запрос на вес!";

class LabelInPanel : public testing::Test {
 protected:
  LabelInPanel() : form_(formstest::MakeForm()) {
    form_->Show();
    form_->SetClientSize(349, 465);
    panel_ = new forms::TPanel(form_.get());
    panel_->SetBounds(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    label_ = new forms::TLabel(panel_);
    label_->SetBounds(kLabelLeft, kLabelTop, 5, 25);
  }

  const fakeforms::NativeWidget* Shown() const { return label_->Widget(); }
  int Stretch() const { return Shown()->stretch; }
  // From the label's left edge to the inner edge of the panel's bevel.
  int Room() const {
    return panel_->Widget()->width - fakeforms::kBevelWidth - label_->Widget()->left;
  }
  int WidthAt(int stretch, const std::string& text) const {
    return fakeforms::TextWidth(text, fakeforms::FaceOf(Shown()), stretch);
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
  int stretch;     // worked out by hand from the fake's measure
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class LabelFit : public LabelInPanel, public testing::WithParamInterface<FitCase> {};

TEST_P(LabelFit, TextFitsTheClientAreaAtTheWidestStretchThatAllows) {
  const FitCase& c = GetParam();
  panel_->SetBounds(kPanelLeft, kPanelTop, c.panelWidth, kPanelHeight);
  if (c.ownFont) label_->SetFont(kMessageFont);
  label_->SetCaption(c.text);

  EXPECT_EQ(Stretch(), c.stretch);
  EXPECT_LE(WidthAt(Stretch(), c.text), Room());
  if (Stretch() < kDesignedStretch) {
    EXPECT_GT(WidthAt(Stretch() + 1, c.text), Room()) << "condensed more than needed";
  }
  // The label still sizes itself to its text, in the face it is shown in.
  EXPECT_EQ(Shown()->width, WidthAt(Stretch(), c.text));
  EXPECT_EQ(label_->Left(), kLabelLeft);
}

// The message face is 29 px high (23 at 1.25), 14.5 px a character; the form's 18 px, 9 px a
// character. The panel's room is 421 - 1 - 10 = 410 px; a panel of 150 leaves 188 - 1 - 10 = 177.
INSTANTIATE_TEST_SUITE_P(
    Label, LabelFit,
    testing::Values(
        FitCase{"AnsweredMessage", kAnswered, true, kPanelWidth, 91},
        FitCase{"BadRequestMessage", "Некорректный запрос от кассы!", true, kPanelWidth, 97},
        FitCase{"ShortText", "Кг.", true, kPanelWidth, kDesignedStretch},
        FitCase{"EmptyText", "", true, kPanelWidth, kDesignedStretch},
        FitCase{"FormFontInANarrowPanel", "Номер COM порта: COM1", false, 150, 94},
        FitCase{"FormFontThatFits", "Номер COM порта:", false, kPanelWidth, kDesignedStretch}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(LabelInPanel, TextTooLongForEvenTheNarrowestFaceStopsThere) {
  label_->SetFont(kMessageFont);
  const std::string text = kAnswered + " " + kAnswered;
  label_->SetCaption(text);
  ASSERT_GT(WidthAt(kNarrowestStretch, text), Room());
  EXPECT_EQ(Stretch(), kNarrowestStretch);
}

TEST_F(LabelInPanel, CondensingKeepsTheFontTheProgramSet) {
  const forms::TFont bold{.Name = "MS Sans Serif", .Height = 23, .Bold = true};
  label_->SetFont(bold);
  label_->SetCaption(kAnswered);
  ASSERT_LT(Stretch(), kDesignedStretch);
  EXPECT_EQ(Shown()->font, bold) << "the face changed beyond its width";
  EXPECT_EQ(label_->Font(), bold) << "the font the program sees stays as it set it";
}

struct RestoreCase {
  const char* name;
  void (*change)(forms::TPanel* panel, forms::TLabel* label);
};

void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class LabelRestore : public LabelInPanel, public testing::WithParamInterface<RestoreCase> {};

TEST_P(LabelRestore, TheDesignedFaceComesBackOnceTheTextFits) {
  label_->SetFont(kMessageFont);
  label_->SetCaption(kAnswered);
  ASSERT_LT(Stretch(), kDesignedStretch);
  GetParam().change(panel_, label_);
  EXPECT_EQ(Stretch(), kDesignedStretch);
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelRestore,
    testing::Values(
        RestoreCase{"ShorterCaption",
                    [](forms::TPanel*, forms::TLabel* label) { label->SetCaption("Кг."); }},
        RestoreCase{"WiderParent",
                    [](forms::TPanel* panel, forms::TLabel*) {
                      panel->SetBounds(kPanelLeft, kPanelTop, 2 * kPanelWidth, kPanelHeight);
                    }},
        RestoreCase{"SmallerFont",
                    [](forms::TPanel*, forms::TLabel* label) {
                      label->SetFont({.Name = "MS Sans Serif", .Height = 14});
                    }},
        RestoreCase{"NoAutoSize",
                    [](forms::TPanel*, forms::TLabel* label) { label->SetAutoSize(false); }}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(LabelInPanel, WithoutAutoSizeTheLabelKeepsItsBoundsAndItsFace) {
  label_->SetAutoSize(false);
  label_->SetFont(kMessageFont);
  label_->SetCaption(kAnswered);
  EXPECT_EQ(Stretch(), kDesignedStretch);
  EXPECT_EQ(Shown()->width, forms::Application()->Scale(5));
}

// A counter's label given the text it shows, or a parent that keeps its size, costs no
// measuring; a new text is measured again.
TEST_F(LabelInPanel, ATextFittedOnceIsNotMeasuredAgain) {
  label_->SetFont(kMessageFont);
  label_->SetCaption(kAnswered);
  const int measures = Shown()->measures;
  ASSERT_GT(measures, 0);
  label_->SetCaption(kAnswered);
  panel_->SetBounds(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
  EXPECT_EQ(Shown()->measures, measures);
  label_->SetCaption(kAnswered + "!");
  EXPECT_GT(Shown()->measures, measures);
}

}  // namespace
