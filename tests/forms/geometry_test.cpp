/*
 * Checks that bounds and font heights given in design pixels reach the Qt widgets scaled to the
 * screen, while the controls' own getters keep returning design values. The expected numbers are
 * computed here from the screen's logical resolution, so the tests hold at any scale. Further
 * tests cover nested containers, anchors, font inheritance, the fallback for missing faces and
 * text colour.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <functional>

#include "test_form.h"

namespace {

using formstest::MakeForm;

// Screen pixels per design pixel, from the screen itself (designs are at 120 pixels per inch).
double ScreenScale() { return QGuiApplication::primaryScreen()->logicalDotsPerInch() / 120.0; }

// Rounds to the nearest pixel, with halves away from zero. On a screen of 96 pixels per inch the
// scale is 0.8, so 502 gives 401.6 and then 402.
int Scaled(int design) { return static_cast<int>(std::lround(design * ScreenScale())); }

// Each value is rounded on its own, so the far edge can differ from its own scaled position. At
// 0.8 a top of 136 and a height of 37 give 109 + 30 = 139, while 173 scaled directly gives 138.
QRect ScaledRect(int left, int top, int width, int height) {
  return QRect(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

struct BoundsCase {
  const char* name;
  // Builds the control under the given parent, which lets one test body cover every control type
  // in the table.
  std::function<forms::TControl*(forms::TWinControl*)> make;
  int left, top, width, height;
};

class GeometryTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(GeometryTest, AControlSitsAtItsDesignBoundsScaledToTheScreen) {
  auto form = MakeForm();
  const BoundsCase& c = GetParam();
  forms::TControl* control = c.make(form.get());
  control->SetBounds(c.left, c.top, c.width, c.height);
  EXPECT_EQ(control->Widget()->geometry(), ScaledRect(c.left, c.top, c.width, c.height));
  // The getters must return the design values as they were set. If they were computed back from
  // the widget's pixels, rounding could change them.
  EXPECT_EQ(control->Left(), c.left);
  EXPECT_EQ(control->Width(), c.width);
}

// Turns a constructor into a plain function whose address fits BoundsCase::make. The caller does
// not delete the result; it stays with its parent.
template <class T>
forms::TControl* Make(forms::TWinControl* parent) {
  return new T(parent);
}

// Bounds from the window designs, including odd sizes that round differently.
INSTANTIATE_TEST_SUITE_P(
    Controls, GeometryTest,
    testing::Values(BoundsCase{"Button", Make<forms::TButton>, 10, 502, 92, 31},
                    BoundsCase{"Edit", Make<forms::TEdit>, 187, 266, 80, 24},
                    BoundsCase{"MaskEdit", Make<forms::TMaskEdit>, 88, 136, 105, 37},
                    BoundsCase{"ComboBox", Make<forms::TComboBox>, 168, 32, 145, 24},
                    BoundsCase{"RadioGroup", Make<forms::TRadioGroup>, 295, 167, 346, 297},
                    BoundsCase{"GroupBox", Make<forms::TGroupBox>, 30, 0, 198, 80},
                    BoundsCase{"Panel", Make<forms::TPanel>, 325, 59, 306, 159},
                    BoundsCase{"Image", Make<forms::TImage>, 10, 10, 287, 139},
                    BoundsCase{"Shape", Make<forms::TShape>, 56, 56, 225, 25}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(GeometryTest, ChildBoundsAreRelativeToTheirContainer) {
  auto form = MakeForm();
  auto* group = new forms::TGroupBox(form.get());
  group->SetBounds(30, 0, 198, 80);
  auto* box = new forms::TComboBox(group);
  box->SetBounds(10, 30, 178, 24);
  EXPECT_EQ(box->Widget()->parentWidget(), group->Widget());
  // The group's own left of 30 is not added: the combo box is a child widget of the group, so its
  // position of 10, 30 counts from there.
  EXPECT_EQ(box->Widget()->geometry(), ScaledRect(10, 30, 178, 24));
}

TEST(GeometryTest, TheFormHasItsScaledClientSizeAndCannotBeResized) {
  auto form = MakeForm();
  form->SetClientSize(649, 538);
  form->SetPosition(401, 151);
  form->Show();
  const QWidget* window = form->Widget();
  EXPECT_EQ(window->size(), QSize(Scaled(649), Scaled(538)));
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->pos(), QPoint(Scaled(401), Scaled(151)));
  EXPECT_EQ(form->ClientWidth(), 649);
}

TEST(GeometryTest, AnchoredLabelStretchesWithItsParent) {
  auto form = MakeForm();
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(0, 0, 300, 70);
  auto* label = new forms::TLabel(panel);
  label->SetAutoSize(false);
  label->SetAnchors({.Left = true, .Top = true, .Right = true, .Bottom = false});
  // Set while the panel is 300 wide, which fixes the distance to the right edge at 300 - 10 - 234
  // = 56. When the panel grows to 346, the left edge stays at 10 and the width becomes 346 - 10 -
  // 56 = 280. Setting the bounds after the panel's second size would give another margin.
  label->SetBounds(10, 10, 234, 16);
  panel->SetBounds(0, 0, 346, 73);
  EXPECT_EQ(label->Width(), 280);
  EXPECT_EQ(label->Widget()->width(), Scaled(280));
  EXPECT_EQ(label->Left(), 10);
}

struct FontCase {
  const char* name;
  forms::TFont font;
};

class FontScaleTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontScaleTest, TheCharacterHeightIsScaledToTheScreen) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetFont(GetParam().font);
  // The sign of Height does not matter: -33 and 33 give the same pixel size, 26 at a scale of 0.8.
  EXPECT_EQ(label->Widget()->font().pixelSize(), Scaled(std::abs(GetParam().font.Height)));
  EXPECT_EQ(label->Widget()->font().bold(), GetParam().font.Bold);
  EXPECT_EQ(label->Widget()->font().italic(), GetParam().font.Italic);
  EXPECT_EQ(label->Widget()->font().underline(), GetParam().font.Underline);
  // Asks for the face Qt really resolved, not the one requested, so it also covers designs whose
  // face is not installed.
  EXPECT_FALSE(QFontInfo(label->Widget()->font()).family().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontScaleTest,
    testing::Values(FontCase{"WindowFont", {.Name = "MS Sans Serif", .Height = 14}},
                    FontCase{
                        "IdDigits",
                        {.Name = "MS Sans Serif", .Height = -33, .Color = forms::TColor::clRed}},
                    FontCase{"CompanyLine",
                             {.Name = "MS Sans Serif",
                              .Height = 20,
                              .Color = forms::TColor::clBlue,
                              .Bold = true,
                              .Italic = true,
                              .Underline = true}},
                    FontCase{"Serif", {.Name = "Times New Roman", .Height = 23}}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST(FontTest, ControlsWithoutAFontOfTheirOwnUseTheirParentsFont) {
  auto form = MakeForm();
  form->SetFont({.Name = "MS Sans Serif", .Height = 13});
  auto* panel = new forms::TPanel(form.get());
  auto* label = new forms::TLabel(panel);
  // The label has no font of its own, and neither has the panel, so the 13 comes from the form
  // through two levels.
  EXPECT_EQ(label->Font().Height, 13);
  EXPECT_EQ(label->Widget()->font().pixelSize(), Scaled(13));
  label->SetFont({.Name = "MS Sans Serif", .Height = 23});
  EXPECT_EQ(label->Widget()->font().pixelSize(), Scaled(23));
  // The label's own font must not spread upwards to its parent.
  EXPECT_EQ(panel->Widget()->font().pixelSize(), Scaled(13));
}

TEST(FontTest, MissingFacesFallBackToDifferentSansAndSerifFaces) {
  auto form = MakeForm();
  auto* sans = new forms::TLabel(form.get());
  sans->SetFont({.Name = "MS Sans Serif", .Height = 23});
  auto* serif = new forms::TLabel(form.get());
  serif->SetFont({.Name = "Times New Roman", .Height = 23});
  // The hint shows which kind was requested; the resolved families are compared as well, because
  // both requests could still end at the same default face. This needs a sans and a serif face on
  // the machine.
  EXPECT_EQ(sans->Widget()->font().styleHint(), QFont::SansSerif);
  EXPECT_EQ(serif->Widget()->font().styleHint(), QFont::Serif);
  EXPECT_NE(QFontInfo(sans->Widget()->font()).family(),
            QFontInfo(serif->Widget()->font()).family());
}

TEST(FontTest, TheFontColourColoursTheText) {
  auto form = MakeForm();
  auto* label = new forms::TLabel(form.get());
  label->SetFont({.Name = "MS Sans Serif", .Height = 33, .Color = forms::TColor::clRed});
  // WindowText is the palette role that Qt draws label text with.
  EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

}  // namespace
