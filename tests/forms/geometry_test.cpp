// Geometry and fonts on the native widgets: design bounds scaled to the screen, relative to
// the container; anchored labels stretching with their parent; character heights scaled, the
// parent's font where a control has none, and stand-in faces for missing ones.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using formstest::MakeForm;

// Screen pixels per design pixel, from the screen itself (designs are at 120 pixels per inch).
int Scaled(int design) {
  // Rounds to the nearest pixel instead of truncating: at a scale of 0.8, a design length of 31
  // gives 24.8 and becomes 25, not 24.
  return static_cast<int>(std::lround(design * formsdriver::ScreenScale()));
}

// Position and size are rounded separately and then added, so an edge can differ by a pixel from
// the scaled design edge. At 0.8, a top of 167 and a height of 297 give 134 + 238 = 372, while
// scaling 464 in one step would give 371.
formsdriver::ShownRect ScaledRect(int left, int top, int width, int height) {
  return formsdriver::ShownRect{Scaled(left), Scaled(top), Scaled(left) + Scaled(width),
                                Scaled(top) + Scaled(height)};
}

// Everything but the height; where the platform sizes a combo box from its font, the height
// is left to it.
void ExpectScaledBounds(const forms::TControl* control, int left, int top, int width, int height,
                        bool heightFromFont) {
  const formsdriver::ShownRect shown = formsdriver::ShownBounds(control);
  const formsdriver::ShownRect scaled = ScaledRect(left, top, width, height);
  EXPECT_EQ(shown.left, scaled.left);
  EXPECT_EQ(shown.top, scaled.top);
  EXPECT_EQ(shown.right, scaled.right);
  const auto why = formsdriver::PlatformKeeps(formsdriver::PlatformRule::ComboHeightFromFont);
  // GTEST_SKIP returns from this helper only, not from the calling test, so callers make this
  // their last step. The other three edges are checked first and still count: a mismatch there
  // fails the test even if the height is then skipped.
  if (heightFromFont && why) GTEST_SKIP() << *why;
  EXPECT_EQ(shown.bottom, scaled.bottom);
}

// One row per control class. The factory hides the concrete type, so the same test bodies run on
// each class through TControl.
struct BoundsCase {
  const char* name;
  std::function<forms::TControl*(forms::TWinControl*)> make;
  int left, top, width, height;
  // Set for the combo box row alone; it allows the height check to be skipped where the platform
  // derives that height from the font.
  bool combo = false;
};

// Its parameterized tests run under the instantiation prefix, as Controls/GeometryTest. The plain
// TESTs further down that use the same suite name form a separate suite and have no GetParam.
class GeometryTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(GeometryTest, AControlSitsAtItsDesignBoundsScaledToTheScreen) {
  auto form = MakeForm();
  const BoundsCase& c = GetParam();
  forms::TControl* control = c.make(form.get());
  control->SetBounds(c.left, c.top, c.width, c.height);
  // The control reports the design numbers it was given, unscaled; only the rectangle on the
  // screen is scaled.
  EXPECT_EQ(control->Left(), c.left);
  EXPECT_EQ(control->Width(), c.width);
  ExpectScaledBounds(control, c.left, c.top, c.width, c.height, c.combo);
}

// As the layer's bounds say, none given yet: the window system does not size it to its contents.
TEST_P(GeometryTest, ANewControlIsEmptyAtItsParentsOriginUntilGivenBounds) {
  auto form = MakeForm();
  const forms::TControl* control = GetParam().make(form.get());
  // Zero scales to zero on every screen, so the expected rectangle below is empty at 0, 0 whatever
  // the scale. A control with a width of its own stops the test here.
  ASSERT_EQ(control->Width(), 0);
  ExpectScaledBounds(control, 0, 0, 0, 0, GetParam().combo);
}

// Has the signature BoundsCase::make expects, so an instance of it can stand directly in the
// table. The tests don't delete the result and use it only while the form is alive.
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
                    BoundsCase{"ComboBox", Make<forms::TComboBox>, 168, 32, 145, 24, true},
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
  group->SetCaption("Скорость");
  auto* box = new forms::TComboBox(group);
  // The group starts 30 from the form's left edge, so coordinates taken from the form instead of
  // the group would show up as a wrong left edge. The box fits the group by design: 10 + 178 is
  // below 198, and 30 + 24 is below 80.
  box->SetBounds(10, 30, 178, 24);
  EXPECT_EQ(box->Parent(), group);
  EXPECT_TRUE(formsdriver::ShownInside(box, group));
  EXPECT_EQ(group->Caption(), "Скорость");
  ExpectScaledBounds(box, 10, 30, 178, 24, true);
}

TEST(GeometryTest, AnchoredLabelStretchesWithItsParent) {
  auto form = MakeForm();
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(0, 0, 300, 70);
  auto* label = new forms::TLabel(panel);
  // Turned off first, so that the width comes from the bounds and the anchors and not from the
  // text.
  label->SetAutoSize(false);
  label->SetAnchors({.Left = true, .Top = true, .Right = true, .Bottom = false});
  label->SetBounds(10, 10, 234, 16);
  panel->SetBounds(0, 0, 346, 73);
  // The right anchor keeps the gap to the panel's right edge: 300 - (10 + 234) = 56 before, so the
  // width becomes 346 - 56 - 10 = 280. The left anchor holds the label at 10.
  EXPECT_EQ(label->Width(), 280);
  EXPECT_EQ(formsdriver::ShownWidth(label), Scaled(280));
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
  const formsdriver::ShownFontView shown = formsdriver::ShownFont(label);
  // The sign of Height does not affect the expected size: -33 is checked as 33, which at a scale
  // of 0.8 gives 26 pixels.
  EXPECT_EQ(shown.characterHeight, Scaled(std::abs(GetParam().font.Height)));
  EXPECT_EQ(shown.bold, GetParam().font.Bold);
  EXPECT_EQ(shown.italic, GetParam().font.Italic);
  EXPECT_EQ(shown.underline, GetParam().font.Underline);
  // Which face is shown depends on the fonts installed, so the test asks only that there is one.
  EXPECT_FALSE(shown.face.empty());
}

// Fields a row leaves out keep the defaults of TFont, and the expectations read them from the same
// row. IdDigits is the row with a negative height.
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
  // Neither the label nor the panel has a font set, so the 13 comes down two levels from the form.
  EXPECT_EQ(label->Font().Height, 13);
  EXPECT_EQ(formsdriver::ShownFont(label).characterHeight, Scaled(13));
  label->SetFont({.Name = "MS Sans Serif", .Height = 23});
  EXPECT_EQ(formsdriver::ShownFont(label).characterHeight, Scaled(23));
  // A font set on the label stays with the label; the panel above it still shows the form's.
  EXPECT_EQ(formsdriver::ShownFont(panel).characterHeight, Scaled(13));
}

TEST(FontTest, TheSansAndTheSerifFacesAreDifferentFaces) {
  auto form = MakeForm();
  auto* sans = new forms::TLabel(form.get());
  sans->SetFont({.Name = "MS Sans Serif", .Height = 23});
  auto* serif = new forms::TLabel(form.get());
  serif->SetFont({.Name = "Times New Roman", .Height = 23});
  EXPECT_NE(formsdriver::ShownFont(sans).face, formsdriver::ShownFont(serif).face);
}

}  // namespace
