// Design pixels scaled to the fake's screen (150 DPI: 1.25 screen pixels per design pixel,
// halves rounded away from zero), bounds relative to the parent, anchored edges, and fonts
// inherited from the parent.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "forms.h"
#include "test_form.h"

namespace {

// Sets bounds in design pixels and compares the fake widgets' fields, which are in screen pixels,
// with values worked out beforehand. One rectangle type, holding a position and a size instead of
// four edges, serves both units, so each use has to keep track of which it means. The tests go
// from single controls to children in containers, the form itself and anchored labels in a growing
// panel, and end with font inheritance.
struct Rect {
  int left, top, width, height;
  bool operator==(const Rect&) const = default;
};

// GoogleTest prints both rectangles through this operator when a comparison fails. It finds it by
// the argument's type, so it has to stay in the same namespace as Rect.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

// Reads the widget and not the control, whose own Left to Height stay in design pixels.
Rect ShownBounds(const forms::TControl* control) {
  const auto* widget = control->Widget();
  return {widget->left, widget->top, widget->width, widget->height};
}

struct BoundsCase {
  const char* name;
  // A function and not a finished control, because each test makes its own form and the control
  // needs it as its parent.
  std::function<forms::TControl*(forms::TWinControl*)> make;
  Rect design;
  Rect screen;  // worked out by hand at 1.25
};

void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }

// Turns each control class into a plain function of the signature BoundsCase asks for.
template <class T>
forms::TControl* Make(forms::TWinControl* parent) {
  return new T(parent);
}

forms::TControl* FixedLabel(forms::TWinControl* parent) {
  auto* label = new forms::TLabel(parent);
  // A label that sizes itself to its text would not keep the 234 x 16 it is given.
  label->SetAutoSize(false);
  return label;
}

class ScaledBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(ScaledBoundsTest, AControlSitsAtItsDesignBoundsScaledToTheScreen) {
  auto form = formstest::MakeForm();
  const BoundsCase& c = GetParam();
  forms::TControl* control = c.make(form.get());
  control->SetBounds(c.design.left, c.design.top, c.design.width, c.design.height);
  // Each of the four values is scaled by itself. For the button, 10 becomes 12.5 and so 13, 502
  // becomes 627.5 and so 628, 92 becomes 115, and 31 becomes 38.75 and so 39.
  EXPECT_EQ(ShownBounds(control), c.screen);
  // The parentheses around the Rect keep the macro from splitting it at the commas between the
  // braces.
  EXPECT_EQ((Rect{control->Left(), control->Top(), control->Width(), control->Height()}), c.design);
}

// Bounds from the window designs; most of them end in a quarter, a half or three quarters.
INSTANTIATE_TEST_SUITE_P(
    Controls, ScaledBoundsTest,
    testing::Values(
        BoundsCase{"Button", Make<forms::TButton>, {10, 502, 92, 31}, {13, 628, 115, 39}},
        BoundsCase{"Edit", Make<forms::TEdit>, {187, 266, 80, 24}, {234, 333, 100, 30}},
        BoundsCase{"MaskEdit", Make<forms::TMaskEdit>, {88, 136, 105, 37}, {110, 170, 131, 46}},
        BoundsCase{"ComboBox", Make<forms::TComboBox>, {168, 32, 145, 24}, {210, 40, 181, 30}},
        BoundsCase{
            "RadioGroup", Make<forms::TRadioGroup>, {295, 167, 346, 297}, {369, 209, 433, 371}},
        BoundsCase{"GroupBox", Make<forms::TGroupBox>, {30, 0, 198, 80}, {38, 0, 248, 100}},
        BoundsCase{"Panel", Make<forms::TPanel>, {325, 59, 306, 159}, {406, 74, 383, 199}},
        BoundsCase{"Image", Make<forms::TImage>, {10, 10, 287, 139}, {13, 13, 359, 174}},
        BoundsCase{"Shape", Make<forms::TShape>, {56, 56, 225, 25}, {70, 70, 281, 31}},
        BoundsCase{"FixedLabel", FixedLabel, {10, 10, 234, 16}, {13, 13, 293, 20}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST(GeometryTest, ChildBoundsAreRelativeToTheirContainer) {
  auto form = formstest::MakeForm();
  auto* group = new forms::TGroupBox(form.get());
  group->SetBounds(30, 0, 198, 80);
  auto* box = new forms::TComboBox(group);
  box->SetBounds(10, 30, 178, 24);
  EXPECT_EQ(box->Widget()->parent, group->Widget());
  // The group's left edge of 30 must not be added in: 10 gives 12.5 and so 13, 30 gives 37.5 and
  // so 38, 178 gives 222.5 and so 223, and 24 gives 30.
  EXPECT_EQ(ShownBounds(box), (Rect{13, 38, 223, 30}));
}

TEST(GeometryTest, TheFormPlacesItsWindowAndSizesItsClientArea) {
  auto form = formstest::MakeForm();
  form->SetClientSize(649, 538);
  form->SetPosition(401, 151);
  // 401 gives 501.25, 151 gives 188.75, 649 gives 811.25 and 538 gives 672.5, rounded to 501, 189,
  // 811 and 673.
  EXPECT_EQ(ShownBounds(form.get()), (Rect{501, 189, 811, 673}));
  EXPECT_EQ(form->ClientWidth(), 649);
  form->SetBounds(20, 30, 100, 50);
  EXPECT_EQ(ShownBounds(form.get()), (Rect{25, 38, 125, 63}));
}

// A label (not auto-sized) at 10, 10, 234 x 16 in a panel of 300 x 70 that grows to 346 x 73.
struct AnchorCase {
  const char* name;
  forms::TAnchors anchors;
  Rect after;  // design pixels
};

void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

class AnchorTest : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, AnchoredEdgesKeepTheirDistanceToTheParentsEdges) {
  auto form = formstest::MakeForm();
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(0, 0, 300, 70);
  auto* label = new forms::TLabel(panel);
  label->SetAutoSize(false);
  label->SetAnchors(GetParam().anchors);
  // The distances to keep come from these bounds in the 300 x 70 panel: 300 - 10 - 234 leaves 56
  // on the right, and 70 - 10 - 16 leaves 44 below.
  label->SetBounds(10, 10, 234, 16);
  // The panel grows by 46 and 3. An edge tied to the right or bottom moves by that much: with left
  // and right anchored the width becomes 346 - 10 - 56 = 280, with right alone the left edge goes
  // from 10 to 56.
  panel->SetBounds(0, 0, 346, 73);
  const Rect& after = GetParam().after;
  EXPECT_EQ((Rect{label->Left(), label->Top(), label->Width(), label->Height()}), after);
  const auto scaled = [](int design) { return forms::Application()->Scale(design); };
  // The widget has to follow the new design bounds, scaled afresh: a width of 280 must show as
  // 350.
  EXPECT_EQ(ShownBounds(label), (Rect{scaled(after.left), scaled(after.top), scaled(after.width),
                                      scaled(after.height)}));
}

INSTANTIATE_TEST_SUITE_P(
    Label, AnchorTest,
    testing::Values(
        AnchorCase{"LeftTopStays", {.Left = true, .Top = true}, {10, 10, 234, 16}},
        AnchorCase{
            "LeftAndRightStretch", {.Left = true, .Top = true, .Right = true}, {10, 10, 280, 16}},
        AnchorCase{
            "RightOnlyMoves", {.Left = false, .Top = true, .Right = true}, {56, 10, 234, 16}},
        AnchorCase{
            "TopAndBottomStretch", {.Left = true, .Top = true, .Bottom = true}, {10, 10, 234, 19}},
        AnchorCase{
            "BottomOnlyMoves", {.Left = true, .Top = false, .Bottom = true}, {10, 13, 234, 16}},
        AnchorCase{"AllFourStretchBothWays",
                   {.Left = true, .Top = true, .Right = true, .Bottom = true},
                   {10, 10, 280, 19}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

TEST(FontTest, ControlsWithoutAFontOfTheirOwnUseTheirParentsFont) {
  auto form = formstest::MakeForm();
  form->SetFont({.Name = "MS Sans Serif", .Height = 13});
  auto* panel = new forms::TPanel(form.get());
  auto* label = new forms::TLabel(panel);
  // The panel has no font either, so the lookup passes through it to the form.
  EXPECT_EQ(label->Font().Height, 13);
  // The widget's font is left unset, not filled with a copy of the inherited one.
  EXPECT_FALSE(label->Widget()->font) << "the label's widget has a face of its own";
  label->SetFont({.Name = "MS Sans Serif", .Height = 23});
  EXPECT_EQ(label->Font().Height, 23);
  // A font given to the child must not travel up to its parent.
  EXPECT_EQ(panel->Font().Height, 13);
}

}  // namespace
