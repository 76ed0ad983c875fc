// Fonts pass down the containers: a control without a font of its own shows its nearest
// parent's, also when that one changes later; one with its own keeps it. A label sized to its
// text takes the width of the face it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

constexpr int kSmallHeight = 14;
constexpr int kLargeHeight = 28;
constexpr const char* kText = "Порт COM1";

forms::TFont FontOfHeight(int height) { return forms::TFont{.Height = height}; }

// When a font is given in the order of making the form, a panel and a label inside it.
enum class Step { FormFontFirst, PanelFontFirst, PanelFontAfter, FormFontAfter, LabelOwnFont };

struct FontCase {
  const char* name;
  std::vector<Step> steps;
  int expectedHeight;  // of the face the label shows
};

void PrintTo(const FontCase& value, std::ostream* out) { *out << value.name; }

class FontInheritanceTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontInheritanceTest, TheLabelShowsTheFontInForce) {
  const auto has = [](Step step) {
    const auto& steps = GetParam().steps;
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  };
  auto form = formstest::MakeForm();
  if (has(Step::FormFontFirst)) form->SetFont(FontOfHeight(kSmallHeight));
  auto* panel = new forms::TPanel(form.get());
  panel->SetBounds(0, 0, 300, 100);
  if (has(Step::PanelFontFirst)) panel->SetFont(FontOfHeight(kLargeHeight));
  auto* label = new forms::TLabel(panel);
  label->SetBounds(8, 8, 5, 5);
  label->SetCaption(kText);
  if (has(Step::LabelOwnFont)) label->SetFont(FontOfHeight(kSmallHeight));
  if (has(Step::PanelFontAfter)) panel->SetFont(FontOfHeight(kLargeHeight));
  if (has(Step::FormFontAfter)) form->SetFont(FontOfHeight(kLargeHeight));

  // The same text with that face as its own, beside the panel.
  auto* reference = new forms::TLabel(form.get());
  reference->SetBounds(8, 120, 5, 5);
  reference->SetFont(FontOfHeight(GetParam().expectedHeight));
  reference->SetCaption(kText);
  // Labels are sized to their texts as their form first goes on the screen.
  form->Show();

  EXPECT_EQ(formsdriver::DrawnTextWidth(label), formsdriver::DrawnTextWidth(reference));
  EXPECT_EQ(formsdriver::ShownWidth(label), formsdriver::ShownWidth(reference))
      << "the label is not sized to the face it shows";
  EXPECT_GE(formsdriver::ShownWidth(label), formsdriver::DrawnTextWidth(label))
      << "the label is not sized to its text";
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontInheritanceTest,
    testing::Values(FontCase{"MadeInsideAParentWithAFont", {Step::PanelFontFirst}, kLargeHeight},
                    FontCase{"TheParentsFontGivenLater",
                             {Step::FormFontFirst, Step::PanelFontAfter},
                             kLargeHeight},
                    FontCase{"TheFormsFontPassesThroughAPanelWithout",
                             {Step::FormFontFirst, Step::FormFontAfter},
                             kLargeHeight},
                    FontCase{"TheNearestParentsFontWins",
                             {Step::PanelFontFirst, Step::FormFontAfter},
                             kLargeHeight},
                    FontCase{"AnOwnFontStaysWhenTheParentsChanges",
                             {Step::FormFontFirst, Step::LabelOwnFont, Step::PanelFontAfter},
                             kSmallHeight}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

TEST(FontInheritanceCheckTest, TheTwoFaceSizesDrawTheTextAtDifferentWidths) {
  auto form = formstest::MakeForm();
  auto* small = new forms::TLabel(form.get());
  small->SetFont(FontOfHeight(kSmallHeight));
  small->SetCaption(kText);
  auto* large = new forms::TLabel(form.get());
  large->SetFont(FontOfHeight(kLargeHeight));
  large->SetCaption(kText);
  EXPECT_LT(formsdriver::DrawnTextWidth(small), formsdriver::DrawnTextWidth(large));
}

}  // namespace
