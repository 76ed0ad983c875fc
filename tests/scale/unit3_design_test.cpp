// The scale test window as designed: window, controls, fonts, tab order and the state before
// the first run; what it takes from the link test window each time it is shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "unit1.h"
#include "unit3.h"
#include "unit3_window_fixture.h"

namespace unit3test {
namespace {

using forms::TColor;
using forms::TFont;

// Also the default font of a ControlCase, so a row names a font only when it differs from the
// window's.
const TFont kWindowFont{.Name = "MS Sans Serif", .Height = 13};
const TFont kLargeSans{.Name = "MS Sans Serif", .Height = 23};
const TFont kLargeSerif{.Name = "Times New Roman", .Height = 23};

// Joins items with a bar, so a combo box's list can be compared as one string: COM1 and COM2 give
// "COM1|COM2". The separator depends on the text so far, so empty items at the start leave no
// trace.
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "|") + item;
  return text;
}

using ScaleDesign = WindowSetTest;

TEST_F(ScaleDesign, WindowHasItsCaptionSizeColourFontAndBorderIcons) {
  EXPECT_EQ(Form3->Caption(), "Тест весового адаптера");
  EXPECT_EQ(Form3->ClientWidth(), 349);
  EXPECT_EQ(Form3->ClientHeight(), 465);
  EXPECT_EQ(Form3->Color(), TColor::clBtnFace);
  EXPECT_EQ(Form3->Font(), kWindowFont);
  const Qt::WindowFlags flags = Form3->Widget()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(Form3->Visible()) << "created hidden";
}

// One control of the design. Labels size themselves to their text, so only their place is
// fixed; every other control has its design bounds.
struct ControlCase {
  const char* name;
  // The control, its parent and its text are functions because the table is built when the tests
  // are registered. They read Form3 only when the test body calls them, after the fixture has set
  // up the windows.
  std::function<forms::TControl*()> control;
  std::function<forms::TControl*()> parent;
  std::function<std::string()> text;
  std::string expectedText;
  int left, top, width, height;
  // When true, the width and height of the row are not compared.
  bool sizesToText = false;
  TFont font = kWindowFont;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.name; }

std::vector<ControlCase> DesignedControls() {
  const auto window = [] { return static_cast<forms::TControl*>(Form3); };
  const auto panel1 = [] { return static_cast<forms::TControl*>(Form3->Panel1); };
  const auto panel2 = [] { return static_cast<forms::TControl*>(Form3->Panel2); };
  // Takes a pointer to a member of the form, so one helper serves labels and buttons alike. The
  // inner lambda holds only that pointer and looks up Form3 when it is called.
  const auto caption = [](auto field) { return [field] { return (Form3->*field)->Caption(); }; };
  const auto items = [](auto field) {
    return [field] { return Joined((Form3->*field)->Items()); };
  };
  // For the panels and the shape, whose rows check no text: it returns an empty string to match
  // their empty expected text.
  const auto none = [] { return std::string(); };
  return {
      {"Panel1", [] { return Form3->Panel1; }, window, none, "", 8, 8, 337, 233},
      {"Label6", [] { return Form3->Label6; }, panel1, caption(&TForm3::Label6),
       "Номер COM порта:", 32, 40, 125, 16, true},
      {"ComboBox2", [] { return Form3->ComboBox2; }, panel1, items(&TForm3::ComboBox2),
       "COM1|COM2|COM3|COM4|COM5|COM6|COM7|COM8|COM9", 168, 32, 145, 24},
      {"Label1", [] { return Form3->Label1; }, panel1, caption(&TForm3::Label1),
       "Введите контрольный вес:", 24, 96, 257, 26, true, kLargeSerif},
      {"MaskEdit1", [] { return Form3->MaskEdit1; }, panel1,
       [] { return Form3->MaskEdit1->Text(); }, "000,000", 88, 136, 105, 37, false, kLargeSans},
      {"Label3", [] { return Form3->Label3; }, panel1, caption(&TForm3::Label3), "Кг.", 208, 144,
       25, 25, true, kLargeSans},
      {"Label4", [] { return Form3->Label4; }, panel1, caption(&TForm3::Label4), "Таймаут:", 16,
       200, 64, 16, true},
      {"ComboBox1", [] { return Form3->ComboBox1; }, panel1, items(&TForm3::ComboBox1),
       "10|20|30|40|50|60|70|80|90|100", 88, 192, 105, 24},
      {"Label5", [] { return Form3->Label5; }, panel1, caption(&TForm3::Label5), "секунд", 200, 200,
       46, 16, true},
      {"Panel2", [] { return Form3->Panel2; }, window, none, "", 8, 256, 337, 89},
      {"Label2", [] { return Form3->Label2; }, panel2, caption(&TForm3::Label2), "", 8, 24, 5, 25,
       true, kLargeSans},
      {"Shape1", [] { return Form3->Shape1; }, panel2, none, "", 56, 56, 225, 25},
      {"Button2", [] { return Form3->Button2; }, window, caption(&TForm3::Button2), "Старт", 8, 368,
       75, 25},
      {"Button3", [] { return Form3->Button3; }, window, caption(&TForm3::Button3), "Стоп", 96, 368,
       75, 25},
      {"Button4", [] { return Form3->Button4; }, window, caption(&TForm3::Button4), "Сбросить", 248,
       368, 75, 25},
      {"Button1", [] { return Form3->Button1; }, window, caption(&TForm3::Button1), "Выход", 248,
       424, 75, 25},
  };
}

// WindowSetTest supplies the windows and the second base only adds the parameter, since a fixture
// that already derives from testing::Test cannot also use TestWithParam.
class ScaleControl : public WindowSetTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(ScaleControl, HasItsDesignParentTextPlaceAndFont) {
  const ControlCase& c = GetParam();
  forms::TControl* control = c.control();
  // Stops here on a missing control, because every check below dereferences it.
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Parent(), c.parent());
  EXPECT_EQ(c.text(), c.expectedText);
  EXPECT_EQ(control->Left(), c.left);
  EXPECT_EQ(control->Top(), c.top);
  if (!c.sizesToText) {
    EXPECT_EQ(control->Width(), c.width);
    EXPECT_EQ(control->Height(), c.height);
  }
  EXPECT_EQ(control->Font(), c.font);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScaleControl, testing::ValuesIn(DesignedControls()),
                         [](const testing::TestParamInfo<ControlCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST_F(ScaleDesign, StartsIdleWithTheBarYellowAndNoPortChosen) {
  EXPECT_EQ(ShownButtons(), kBeforeFirstRun);
  EXPECT_FALSE(Form3->Timer1->Enabled());
  EXPECT_EQ(Form3->Shape1->BrushColor(), TColor::clYellow);
  // An index of -1 means no list entry is selected.
  EXPECT_EQ(Form3->ComboBox2->ItemIndex(), -1);
  EXPECT_EQ(Form3->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(Form3->ComboBox2->Style(), forms::TComboBoxStyle::csDropDown);
  EXPECT_EQ(Form3->ComboBox1->Style(), forms::TComboBoxStyle::csDropDown);
  EXPECT_EQ(Form3->MaskEdit1->EditMask(), "000,000");
  // Seven characters are three digits, the comma and three digits.
  EXPECT_EQ(Form3->MaskEdit1->MaxLength(), 7);
  EXPECT_EQ(Form3->StopRequested, 0);
  EXPECT_EQ(Form3->ScalePort.Handle, nullptr);
}

TEST_F(ScaleDesign, TabMovesThroughWeightTimeoutPortExitStartStopReset) {
  std::vector<std::string> visited;
  // Stays empty if the box's widget is not a QLineEdit, and the last check then fails instead of
  // passing unseen.
  std::optional<bool> weightSelectedOnEntry;
  // The window is driven inside the callback, which stores what it sees in locals; the comparisons
  // follow once the call has returned.
  testsupport::RunWhileModal(Form3, [&] {
    // Stop and Reset are disabled while idle; enabled here so that their places show.
    Form3->Button3->SetEnabled(true);
    Form3->Button4->SetEnabled(true);
    const std::vector<std::pair<std::string, forms::TControl*>> controls = {
        {"weight", Form3->MaskEdit1}, {"timeout", Form3->ComboBox1}, {"port", Form3->ComboBox2},
        {"Exit", Form3->Button1},     {"Start", Form3->Button2},     {"Stop", Form3->Button3},
        {"Reset", Form3->Button4}};
    const auto focused = [&controls] {
      for (const auto& [name, control] : controls) {
        if (HoldsFocus(control)) return name;
      }
      // Focus on a control outside the list is recorded as "?", so it shows up in the compared
      // sequence.
      return std::string("?");
    };
    Form3->MaskEdit1->SetFocus();
    visited.push_back(focused());
    // One Tab for each of the seven controls gives eight entries with the starting one, and the
    // last must be the weight box again, which proves that the order wraps round.
    for (std::size_t step = 0; step < controls.size(); ++step) {
      testsupport::PressKey(Form3, Qt::Key_Tab);
      visited.push_back(focused());
    }
    // Entering the weight box by Tab leaves its text unselected.
    if (auto* edit = qobject_cast<QLineEdit*>(Form3->MaskEdit1->Widget())) {
      // The loop has just come back to this box by Tab, so this is the state after a Tab entry and
      // not after the SetFocus call above.
      weightSelectedOnEntry = edit->hasSelectedText();
    }
    Form3->Close();
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"weight", "timeout", "port", "Exit", "Start", "Stop",
                                               "Reset", "weight"}));
  EXPECT_EQ(weightSelectedOnEntry, std::optional<bool>(false));
}

// What the window takes from the link test window's settings when it is shown.
struct ActivationCase {
  std::string controlWeight;
  std::int32_t timeout;
  std::string timeoutText;
  // Milliseconds, while the timeout is in seconds: 10 gives 10'000. A negative timeout gives 0,
  // and 2'147'483'647 seconds, whose product would not fit, gives 2'147'483'647, although the text
  // still shows the timeout unchanged.
  unsigned interval;
};

std::ostream& operator<<(std::ostream& out, const ActivationCase& c) {
  return out << c.controlWeight << ", Timeout " << c.timeout;
}

class ScaleActivation : public WindowSetTest, public testing::WithParamInterface<ActivationCase> {};

TEST_P(ScaleActivation, TakesWeightAndWatchdogTimeFromTheLinkWindow) {
  const ActivationCase& c = GetParam();
  // The settings are written before the window is shown, because it takes them over at that
  // moment.
  Form1->Settings.ControlWeightText = c.controlWeight;
  Form1->Settings.Timeout = c.timeout;
  std::string weight, timeoutText;
  unsigned interval = 0;
  bool weightFocused = false;
  testsupport::RunWhileModal(Form3, [&] {
    weight = Form3->MaskEdit1->Text();
    timeoutText = Form3->ComboBox1->Text();
    interval = Form3->Timer1->Interval();
    weightFocused = HoldsFocus(Form3->MaskEdit1);
    Form3->Close();
  });
  EXPECT_EQ(weight, c.controlWeight);
  EXPECT_EQ(timeoutText, c.timeoutText);
  EXPECT_EQ(interval, c.interval);
  // Each showing must start with the focus in the weight box.
  EXPECT_TRUE(weightFocused);
}

INSTANTIATE_TEST_SUITE_P(
    Scale, ScaleActivation,
    testing::Values(ActivationCase{"000,000", 10, "10", 10'000},
                    ActivationCase{"123,456", 1, "1", 1'000}, ActivationCase{"012,500", 0, "0", 0},
                    ActivationCase{"001,002", -5, "-5", 0},
                    ActivationCase{"999,999", 2'147'483'647, "2147483647", 2'147'483'647}),
    [](const auto& info) {
      // Test names allow neither the comma of a weight nor the minus of a timeout, so both parts
      // go through CaseName. The weights differ between rows, which keeps the names apart.
      return testsupport::CaseName(info.param.controlWeight)
          .append(testsupport::CaseName("_Timeout", info.param.timeout));
    });

// Shows the window twice with different settings. The weight, timeout text and interval must
// follow the settings each time, while the button states and the chosen port must survive from the
// first showing.
TEST_F(ScaleDesign, ShowingAgainTakesTheValuesAfreshAndKeepsButtonsAndPort) {
  Form1->Settings.ControlWeightText = "123,456";
  Form1->Settings.Timeout = 7;
  std::optional<ButtonStates> left;
  unsigned intervalAfterChoosing50 = 0;
  testsupport::RunWhileModal(Form3, [&] {
    // A failed Start leaves Reset enabled, which the next showing must keep.
    const auto box = testsupport::CloseNextMessageBox();
    // No port has been selected yet, so this Start fails.
    testsupport::ClickButton(Form3->Button2);
    left = ShownButtons();
    Form3->ComboBox1->SetItemIndex(4);  // "50": shown only, never read
    // Read after the choice of "50" to prove that the interval stays at 7'000, from the settings,
    // and does not become 50'000.
    intervalAfterChoosing50 = Form3->Timer1->Interval();
    Form3->ComboBox2->SetItemIndex(4);
    // Typed only to be lost: the second showing must replace it with the weight from the settings.
    Form3->MaskEdit1->SetText("555,555");
    testsupport::ClickButton(Form3->Button1);
  });
  EXPECT_EQ(intervalAfterChoosing50, 7'000U);
  // The comparison after the second showing means something only if the first one really ended in
  // this state, so the test stops here otherwise.
  ASSERT_EQ(left, std::optional<ButtonStates>(kAfterRun));

  Form1->Settings.ControlWeightText = "001,002";
  Form1->Settings.Timeout = 3;
  std::string weight, timeoutText;
  unsigned interval = 0;
  ButtonStates buttons;
  // Starts at -1, so the expected 4, which is COM5, can only come from the combo box itself.
  int port = -1;
  testsupport::RunWhileModal(Form3, [&] {
    weight = Form3->MaskEdit1->Text();
    timeoutText = Form3->ComboBox1->Text();
    interval = Form3->Timer1->Interval();
    buttons = ShownButtons();
    port = Form3->ComboBox2->ItemIndex();
    testsupport::ClickButton(Form3->Button1);
  });
  EXPECT_EQ(weight, "001,002");
  EXPECT_EQ(timeoutText, "3");
  EXPECT_EQ(interval, 3'000U);
  EXPECT_EQ(buttons, kAfterRun);
  EXPECT_EQ(port, 4);
}

}  // namespace
}  // namespace unit3test
