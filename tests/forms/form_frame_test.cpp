// Forms as fixed-size windows: the title bar shows the designed buttons (none without the
// system menu), the client area is the design size scaled to the screen, captions keep every
// character.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "test_form.h"

namespace {

using forms::TBorderIcon;
using formstest::MakeForm;

// Rounds to the nearest pixel, with halves going away from zero. At a scale of 1.25, the 538 used
// below becomes 672.5 and so 673, where a plain cast would give 672.
int Scaled(int design) {
  return static_cast<int>(std::lround(design * formsdriver::ScreenScale()));
}

struct BorderCase {
  const char* name;
  std::vector<TBorderIcon> icons;
  bool systemMenu;
  bool minimiseBox;
};

// GoogleTest finds this by argument lookup and prints the case's name when a check fails; without
// it the struct would be dumped as raw bytes.
void PrintTo(const BorderCase& value, std::ostream* out) { *out << value.name; }

class FormBorderTest : public testing::TestWithParam<BorderCase> {};

TEST_P(FormBorderTest, TitleBarShowsTheDesignedButtonsAndTheBorderIsFixed) {
  auto form = MakeForm();
  const std::vector<TBorderIcon>& icons = GetParam().icons;
  // SetBorderIcons takes an initializer list, as the designs write them.
  switch (icons.size()) {
    case 1:
      form->SetBorderIcons({icons[0]});
      break;
    case 2:
      form->SetBorderIcons({icons[0], icons[1]});
      break;
    // FAIL leaves the test body at once, so a case with no icon or with more than two stops here
    // instead of checking a title bar nobody set.
    default:
      FAIL() << "no such design";
  }
  form->SetClientSize(300, 200);
  const formsdriver::TitleBar shown = formsdriver::ShownTitleBar(form.get());
  EXPECT_TRUE(shown.caption);
  EXPECT_EQ(shown.systemMenu, GetParam().systemMenu);
  // BorderCase has no field for the close box, since it has to follow the system menu: absent for
  // MinimiseOnly, present in the other two cases.
  EXPECT_EQ(shown.closeBox, GetParam().systemMenu) << "the close box comes with the system menu";
  EXPECT_EQ(shown.minimiseBox, GetParam().minimiseBox);
  EXPECT_FALSE(shown.maximiseBox);
  EXPECT_FALSE(shown.resizable) << "the window can be resized";
}

// The names become part of the test names, so each must be unique within the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Form, FormBorderTest,
    testing::Values(
        // The main window names the minimise box only: without a system menu, no buttons.
        BorderCase{"MinimiseOnly", {TBorderIcon::biMinimize}, false, false},
        BorderCase{"SystemMenu", {TBorderIcon::biSystemMenu}, true, false},
        BorderCase{"SystemMenuAndMinimise",
                   {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize},
                   true,
                   true}),
    [](const testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

TEST(FormFrameTest, TheClientAreaIsTheDesignScaledToTheScreenAndSoIsThePosition) {
  auto form = MakeForm();
  form->SetBorderIcons({TBorderIcon::biSystemMenu});
  form->SetClientSize(649, 538);
  form->SetPosition(401, 151);
  form->Show();
  const formsdriver::ShownSize client = formsdriver::ShownClientSize(form.get());
  EXPECT_EQ(client.width, Scaled(649));
  EXPECT_EQ(client.height, Scaled(538));
  const formsdriver::ShownPoint position = formsdriver::ShownPosition(form.get());
  EXPECT_EQ(position.left, Scaled(401));
  EXPECT_EQ(position.top, Scaled(151));
  // The form answers in design units whatever the screen. At a scale of 1.25 the client area is
  // 811 pixels wide, yet ClientWidth still gives 649.
  EXPECT_EQ(form->ClientWidth(), 649);
  EXPECT_EQ(form->ClientHeight(), 538);
}

TEST(FormFrameTest, CaptionsKeepEveryCharacterAndTheFormItsColour) {
  auto form = MakeForm();
  form->SetCaption("Тест связи с ЭККА Melvik (ver. 4.01)");
  // The caption is read twice, from the window and from the form's own property, so that a loss of
  // the Cyrillic letters on either path shows.
  EXPECT_EQ(formsdriver::ShownCaption(form.get()), "Тест связи с ЭККА Melvik (ver. 4.01)");
  EXPECT_EQ(form->Caption(), "Тест связи с ЭККА Melvik (ver. 4.01)");
  EXPECT_EQ(form->Color(), forms::TColor::clBtnFace);
}

}  // namespace
