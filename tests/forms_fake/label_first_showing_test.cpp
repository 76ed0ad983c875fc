// Labels of a form that has never been shown: bounds, fonts and texts given before its first
// showing are not measured until then, and the label is measured once as the form first goes
// on the screen, however it is shown, to what it would have shown had it been fitted at each
// change; after the first showing a change fits at once, the form hidden or not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "fake_desktop.h"
#include "forms.h"
#include "test_form.h"

namespace {

const forms::TFont kWindowFont{.Name = "MS Sans Serif", .Height = 14};
const forms::TFont kMessageFont{.Name = "MS Sans Serif", .Height = 23};
const std::string kAnswered = "От кассы получен запрос на вес!";
const std::string kBadRequest = "Некорректный запрос от кассы!";

// What the label's native widget shows.
struct ShownLabel {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int stretch = 0;
  std::optional<forms::TFont> font;
  bool operator==(const ShownLabel&) const = default;
};

void PrintTo(const ShownLabel& shown, std::ostream* out) {
  *out << shown.left << "," << shown.top << " " << shown.width << "x" << shown.height << " at "
       << shown.stretch << " %";
}

// The scale window's message line, built in the steps a window unit takes, each of which asks
// for a fit: the form's font, the label's bounds, a first text, its own font, a narrower panel,
// and last the text it is to show, which overflows the panel in the message font.
class MessageLine {
 public:
  MessageLine() : form_(formstest::MakeForm()) {}

  void BuildAllButTheText() {
    form_->SetFont(kWindowFont);
    panel_ = new forms::TPanel(form_.get());
    panel_->SetBounds(8, 10, 337, 89);
    label_ = new forms::TLabel(panel_);
    label_->SetBounds(8, 24, 5, 25);
    label_->SetCaption(kBadRequest);
    label_->SetFont(kMessageFont);
    panel_->SetBounds(8, 10, 300, 89);
  }
  void GiveTheText() { label_->SetCaption(kAnswered); }

  formstest::TestForm* Form() const { return form_.get(); }
  forms::TLabel* Label() const { return label_; }
  int Measures() const { return label_->Widget()->measures; }
  ShownLabel Shown() const {
    const fakeforms::NativeWidget* widget = label_->Widget();
    return ShownLabel{widget->left,   widget->top,     widget->width,
                      widget->height, widget->stretch, widget->font};
  }

 private:
  std::unique_ptr<formstest::TestForm> form_;
  forms::TPanel* panel_ = nullptr;
  forms::TLabel* label_ = nullptr;
};

// The same line built in a form on the screen, fitted at each step: what the label shows, and
// how many measures the fit of its last text took.
struct OnTheScreen {
  ShownLabel shown;
  int measuresOfOneFit = 0;
};

OnTheScreen BuiltOnTheScreen() {
  MessageLine line;
  line.Form()->Show();
  line.BuildAllButTheText();
  const int before = line.Measures();
  line.GiveTheText();
  return OnTheScreen{line.Shown(), line.Measures() - before};
}

struct ShowingCase {
  const char* name;
  // Shows the form as the program may, and returns what the label shows while it is shown.
  ShownLabel (*show)(MessageLine& line);
};

void PrintTo(const ShowingCase& c, std::ostream* out) { *out << c.name; }

class LabelFirstShowing : public testing::TestWithParam<ShowingCase> {};

TEST_P(LabelFirstShowing, MeasuresTheLabelOnceToWhatTheScreenWouldShow) {
  const OnTheScreen expected = BuiltOnTheScreen();
  ASSERT_LT(expected.shown.stretch, 100) << "the line does not test a condensed face";

  MessageLine line;
  line.BuildAllButTheText();
  line.GiveTheText();
  EXPECT_EQ(line.Measures(), 0) << "measured before the form was shown";

  EXPECT_EQ(GetParam().show(line), expected.shown);
  EXPECT_EQ(line.Measures(), expected.measuresOfOneFit);
}

INSTANTIATE_TEST_SUITE_P(Form, LabelFirstShowing,
                         testing::Values(ShowingCase{"Show",
                                                     [](MessageLine& line) {
                                                       line.Form()->Show();
                                                       return line.Shown();
                                                     }},
                                         ShowingCase{"Visible",
                                                     [](MessageLine& line) {
                                                       line.Form()->SetVisible(true);
                                                       return line.Shown();
                                                     }},
                                         ShowingCase{"ShowModal",
                                                     [](MessageLine& line) {
                                                       ShownLabel shown;
                                                       line.Form()->OnActivate =
                                                           [&line, &shown](forms::TObject*) {
                                                             shown = line.Shown();
                                                             line.Form()->Close();
                                                           };
                                                       line.Form()->ShowModal();
                                                       line.Form()->OnActivate = nullptr;
                                                       return shown;
                                                     }}),
                         [](const testing::TestParamInfo<ShowingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(LabelFirstShowing, ATextGivenAsTheFormIsShownIsFittedWithTheRestOnce) {
  const OnTheScreen expected = BuiltOnTheScreen();
  MessageLine line;
  line.BuildAllButTheText();
  line.Form()->OnShow = [&line](forms::TObject*) { line.GiveTheText(); };
  line.Form()->Show();
  EXPECT_EQ(line.Shown(), expected.shown);
  EXPECT_EQ(line.Measures(), expected.measuresOfOneFit);
}

// The scale window's message changes while the window is hidden between two showings.
TEST(LabelFirstShowing, AfterTheFirstShowingAHiddenFormFitsAtOnce) {
  MessageLine line;
  line.BuildAllButTheText();
  line.Form()->Show();
  line.Form()->Hide();
  const int before = line.Measures();
  line.GiveTheText();
  EXPECT_GT(line.Measures(), before) << "the new text was not measured";
  EXPECT_EQ(line.Shown(), BuiltOnTheScreen().shown);
}

}  // namespace
