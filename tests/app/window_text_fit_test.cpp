// The program's three windows as it builds them and shows them: no label's text is drawn wider
// than its label, at the screen density the test runs at (the build runs it at 96, 120 and
// 144 dpi). A window lays its labels out as it first goes on the screen, so each is looked at
// while it is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "forms.h"
#include "forms_driver.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace {

// The density the run was started at, where the build names it (MELVIK_TEST_DPI), so that a
// run that did not get its density fails instead of checking 96 dpi again.
constexpr double kDesignDpi = 120.0;

TEST(WindowTextFitDensity, TheWindowsAreLaidOutForTheDensityOfTheRun) {
  const char* named = std::getenv("MELVIK_TEST_DPI");
  if (named == nullptr) GTEST_SKIP() << "no density named for this run";
  EXPECT_DOUBLE_EQ(forms::Application()->ScaleFactor(), std::atof(named) / kDesignDpi);
}

struct WindowCase {
  const char* name;
  std::function<forms::TForm*()> window;
  std::function<std::vector<const forms::TLabel*>()> labels;
};

void PrintTo(const WindowCase& value, std::ostream* out) { *out << value.name; }

class WindowTextFitTest : public testing::TestWithParam<WindowCase> {
 protected:
  // The window set of the program, made once, in the program's order.
  static void SetUpTestSuite() {
    forms::TApplication* application = forms::Application();
    application->CreateForm(Form1);
    application->CreateForm(Form2);
    application->CreateForm(Form3);
  }
};

TEST_P(WindowTextFitTest, NoLabelTextIsWiderThanItsLabel) {
  forms::TForm* window = GetParam().window();
  window->Show();
  for (const forms::TLabel* label : GetParam().labels()) {
    EXPECT_LE(formsdriver::DrawnTextWidth(label), formsdriver::ShownWidth(label))
        << '"' << label->Caption() << "\" at a scale of " << forms::Application()->ScaleFactor();
  }
  window->Hide();
}

// The scale window's message line takes its texts at run time; each fits as it comes.
TEST_F(WindowTextFitTest, EveryMessageOfTheScaleWindowFitsItsLine) {
  Form3->Show();
  for (const char* message : {"От кассы получен запрос на вес!", "Некорректный запрос от кассы!",
                              "От кассы нет запроса на вес!"}) {
    Form3->Label2->SetCaption(message);
    EXPECT_LE(formsdriver::DrawnTextWidth(Form3->Label2), formsdriver::ShownWidth(Form3->Label2))
        << '"' << message << "\" at a scale of " << forms::Application()->ScaleFactor();
  }
  Form3->Label2->SetCaption("");
  Form3->Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTextFitTest,
    testing::Values(WindowCase{"LinkTestWindow", [] { return Form1; },
                               [] {
                                 return std::vector<const forms::TLabel*>{
                                     Form1->Label1,  Form1->Label2, Form1->Label3,
                                     Form1->Label4,  Form1->Label5, Form1->Label6,
                                     Form1->Label10, Form1->Label7, Form1->Label8};
                               }},
                    WindowCase{"AboutWindow", [] { return Form2; },
                               [] {
                                 return std::vector<const forms::TLabel*>{
                                     Form2->Label1, Form2->Label2, Form2->Label6,
                                     Form2->Label3, Form2->Label4, Form2->Label5};
                               }},
                    WindowCase{"ScaleTestWindow", [] { return Form3; },
                               [] {
                                 return std::vector<const forms::TLabel*>{
                                     Form3->Label1, Form3->Label2, Form3->Label3,
                                     Form3->Label4, Form3->Label5, Form3->Label6};
                               }}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
