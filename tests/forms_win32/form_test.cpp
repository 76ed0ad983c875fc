// Forms as native top-level windows: a fixed single border with the designed title-bar
// buttons, the client area at the design size scaled to the screen, wide-character captions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

#include "native_window.h"
#include "test_form.h"
#include "win32_events.h"

namespace {

using forms::TBorderIcon;
using formstest::MakeForm;

struct BorderCase {
  const char* name;
  std::vector<TBorderIcon> icons;
  LONG_PTR present;
  LONG_PTR absent;
};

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
    default:
      FAIL() << "no such design";
  }
  const LONG_PTR style = GetWindowLongPtrW(win32test::HandleOf(form.get()), GWL_STYLE);
  EXPECT_EQ(style & GetParam().present, GetParam().present);
  EXPECT_EQ(style & GetParam().absent, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0) << "the window cannot be resized";
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
}

INSTANTIATE_TEST_SUITE_P(
    Win32Form, FormBorderTest,
    testing::Values(
        // The main window names the minimise box only: without a system menu, no buttons.
        BorderCase{"MinimiseOnly", {TBorderIcon::biMinimize}, 0, WS_SYSMENU | WS_MINIMIZEBOX},
        BorderCase{
            "SystemMenu", {TBorderIcon::biSystemMenu}, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        BorderCase{"SystemMenuAndMinimise",
                   {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize},
                   WS_SYSMENU | WS_MINIMIZEBOX,
                   WS_MAXIMIZEBOX}),
    [](const testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

TEST(Win32Form, ClientAreaIsTheDesignScaledToTheScreen) {
  auto form = MakeForm();
  form->SetBorderIcons({TBorderIcon::biSystemMenu});
  form->SetClientSize(714, 399);
  RECT client{};
  GetClientRect(win32test::HandleOf(form.get()), &client);
  const forms::TApplication* application = forms::Application();
  EXPECT_EQ(client.right, application->Scale(714));
  EXPECT_EQ(client.bottom, application->Scale(399));
}

TEST(Win32Form, CaptionsAreWideCharacterTexts) {
  auto form = MakeForm();
  form->SetCaption("Тест весового адаптера");
  wchar_t caption[64] = {};
  GetWindowTextW(win32test::HandleOf(form.get()), caption, 64);
  EXPECT_STREQ(caption, L"Тест весового адаптера");
  EXPECT_EQ(form->Caption(), "Тест весового адаптера");
}

}  // namespace
