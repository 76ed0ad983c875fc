// Auto-sized labels in the stand-in face, which is wider than the designed one: a text that
// would run past the parent's client area is condensed just enough to fit, never below the
// narrowest stretch; a text that fits keeps the face as designed.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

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

// The width of the face in percent; Qt's "any stretch" leaves it at the designed width.
int StretchOf(const QFont& font) {
  return font.stretch() == QFont::AnyStretch ? kDesignedStretch : font.stretch();
}

int AdvanceOf(QFont font, int stretch, const std::string& text) {
  font.setStretch(stretch);
  return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

// The width a plain label takes for the text in the font at the stretch.
int LabelWidthOf(QFont font, int stretch, const std::string& text) {
  font.setStretch(stretch);
  QLabel probe;
  probe.setTextFormat(Qt::PlainText);
  probe.setFont(font);
  probe.setText(QString::fromStdString(text));
  return probe.sizeHint().width();
}

// A shown form with one panel and one auto-sized label in it.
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

  const QLabel* Shown() const { return static_cast<const QLabel*>(label_->Widget()); }
  QFont ShownFont() const { return Shown()->font(); }
  // From the label's left edge to the right edge of the panel's client area, inside its bevel.
  int Room() const { return panel_->Widget()->contentsRect().right() + 1 - Shown()->x(); }
  int AdvanceAt(int stretch, const std::string& text) const {
    return AdvanceOf(ShownFont(), stretch, text);
  }
  int LabelWidthAt(int stretch, const std::string& text) const {
    return LabelWidthOf(ShownFont(), stretch, text);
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
  bool overflowsAsDesigned;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) { return out << c.name; }

class LabelFit : public LabelInPanel, public testing::WithParamInterface<FitCase> {};

TEST_P(LabelFit, TextFitsTheClientAreaAtTheWidestStretchThatAllows) {
  const FitCase& c = GetParam();
  panel_->SetBounds(kPanelLeft, kPanelTop, c.panelWidth, kPanelHeight);
  if (c.ownFont) label_->SetFont(kMessageFont);
  label_->SetCaption(c.text);

  const int designedAdvance = AdvanceAt(kDesignedStretch, c.text);
  ASSERT_EQ(designedAdvance > Room(), c.overflowsAsDesigned)
      << "the case does not test what it names: " << designedAdvance << " px in " << Room();
  const int stretch = StretchOf(ShownFont());
  const int advance = AdvanceAt(stretch, c.text);
  if (!c.overflowsAsDesigned) {
    EXPECT_EQ(stretch, kDesignedStretch);
  } else {
    EXPECT_LT(stretch, kDesignedStretch);
    EXPECT_GE(stretch, kNarrowestStretch);
    EXPECT_LE(advance, Room()) << "stretch " << stretch;
    // Just enough: one percent wider the label would run past the edge.
    EXPECT_GT(LabelWidthAt(stretch + 1, c.text), Room()) << "stretch " << stretch;
  }
  // The label still sizes itself to its text, in the face it is shown in.
  EXPECT_EQ(Shown()->size(), Shown()->sizeHint());
  EXPECT_GE(Shown()->width(), advance);
  EXPECT_LE(Shown()->geometry().right(), panel_->Widget()->contentsRect().right());
}

INSTANTIATE_TEST_SUITE_P(
    Label, LabelFit,
    testing::Values(
        FitCase{"AnsweredMessage", "От кассы получен запрос на вес!", true, kPanelWidth, true},
        FitCase{"BadRequestMessage", "Некорректный запрос от кассы!", true, kPanelWidth, true},
        FitCase{"ShortText", "Кг.", true, kPanelWidth, false},
        FitCase{"EmptyText", "", true, kPanelWidth, false},
        FitCase{"FormFontInANarrowPanel", "Номер COM порта: COM1", false, 150, true},
        FitCase{"FormFontThatFits", "Номер COM порта:", false, kPanelWidth, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelInPanel, TextTooLongForEvenTheNarrowestFaceStopsThere) {
  label_->SetFont(kMessageFont);
  const std::string text = "От кассы получен запрос на вес! От кассы получен запрос на вес!";
  label_->SetCaption(text);
  ASSERT_GT(AdvanceAt(kNarrowestStretch, text), Room());
  EXPECT_EQ(StretchOf(ShownFont()), kNarrowestStretch);
}

TEST_F(LabelInPanel, CondensingKeepsTheOwnFaceSizeAndStyle) {
  const forms::TFont bold{.Name = "MS Sans Serif", .Height = 23, .Bold = true};
  label_->SetFont(bold);
  const QFont designed = ShownFont();
  label_->SetCaption("От кассы получен запрос на вес!");
  const QFont shown = ShownFont();
  ASSERT_LT(StretchOf(shown), kDesignedStretch);
  EXPECT_EQ(shown.families(), designed.families());
  EXPECT_EQ(shown.pixelSize(), designed.pixelSize());
  EXPECT_TRUE(shown.bold());
  EXPECT_EQ(label_->Font(), bold) << "the font the program sees stays as it set it";
}

TEST_F(LabelInPanel, CondensingKeepsTheParentsFaceAndSize) {
  panel_->SetBounds(kPanelLeft, kPanelTop, 150, kPanelHeight);
  label_->SetCaption("Номер COM порта: COM1");
  const QFont shown = ShownFont();
  const QFont parents = panel_->Widget()->font();
  ASSERT_LT(StretchOf(shown), kDesignedStretch);
  EXPECT_EQ(shown.family(), parents.family());
  EXPECT_EQ(shown.pixelSize(), parents.pixelSize());
}

struct RestoreCase {
  const char* name;
  void (*change)(forms::TPanel* panel, forms::TLabel* label);
};

std::ostream& operator<<(std::ostream& out, const RestoreCase& c) { return out << c.name; }

class LabelRestore : public LabelInPanel, public testing::WithParamInterface<RestoreCase> {};

TEST_P(LabelRestore, TheDesignedFaceComesBackOnceTheTextFits) {
  label_->SetFont(kMessageFont);
  label_->SetCaption("От кассы получен запрос на вес!");
  ASSERT_LT(StretchOf(ShownFont()), kDesignedStretch);

  GetParam().change(panel_, label_);

  EXPECT_EQ(StretchOf(ShownFont()), kDesignedStretch);
  EXPECT_EQ(Shown()->size(), Shown()->sizeHint());
}

INSTANTIATE_TEST_SUITE_P(Label, LabelRestore,
                         testing::Values(RestoreCase{"ShorterCaption",
                                                     [](forms::TPanel*, forms::TLabel* label) {
                                                       label->SetCaption("Кг.");
                                                     }},
                                         RestoreCase{"WiderParent",
                                                     [](forms::TPanel* panel, forms::TLabel*) {
                                                       panel->SetBounds(kPanelLeft, kPanelTop,
                                                                        2 * kPanelWidth,
                                                                        kPanelHeight);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without AutoSize the label keeps its bounds, and its face as designed, whatever its text.
TEST_F(LabelInPanel, WithoutAutoSizeTheFaceStaysAsDesigned) {
  label_->SetFont(kMessageFont);
  const std::string text = "От кассы получен запрос на вес!";
  label_->SetCaption(text);
  ASSERT_LT(StretchOf(ShownFont()), kDesignedStretch);

  label_->SetAutoSize(false);
  EXPECT_EQ(StretchOf(ShownFont()), kDesignedStretch);
  label_->SetCaption(text + " ");
  EXPECT_EQ(StretchOf(ShownFont()), kDesignedStretch);
  EXPECT_GT(AdvanceAt(kDesignedStretch, text), Room());
}

}  // namespace
