// The link test window without a register: its design, the state after creation, Start on
// ports that do not open, and Reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "port_failure_text.h"
#include "pty_pair.h"
#include "qt_events.h"
#include "qt_input.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

// Ordered by member name, not by place on the screen, where Edit7 is the third row. Form1 is read
// at each call, so the window must exist by then.
std::vector<forms::TEdit*> CounterEdits() {
  return {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
          Form1->Edit5, Form1->Edit6, Form1->Edit7};
}

// Looks at the window before it is shown, so the values come from creation alone, without any
// click or tick.
TEST_F(Unit1Test, CreationLeavesTheWindowIdleWithDesignTexts) {
  const TLinkCounters& counters = Form1->Counters;
  EXPECT_EQ(counters.Total, 0);
  EXPECT_EQ(counters.Ok, 0);
  EXPECT_EQ(counters.PortError, 0);
  EXPECT_EQ(counters.NoReply, 0);
  EXPECT_EQ(counters.BadReply, 0);
  EXPECT_EQ(counters.NoBlockEnd, 0);
  EXPECT_EQ(counters.NoChecksum, 0);
  for (forms::TEdit* edit : CounterEdits()) {
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_TRUE(edit->ReadOnly());
  }
  EXPECT_EQ(Form1->Label8->Caption(), "000000  ");
  // The register list begins with "0", which is why item 1 reads "1".
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 1);
  EXPECT_EQ(Form1->ComboBox1->Text(), "1");
  EXPECT_EQ(Form1->ComboBox2->Text(), "38400");
  EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);  // "Com2" until the settings are read
  EXPECT_EQ(Form1->RadioGroup2->ItemIndex(), 11);
  EXPECT_FALSE(Form1->Button2->Enabled());
  EXPECT_TRUE(Form1->Button1->Enabled());
  EXPECT_FALSE(Form1->Timer1->Enabled());
  // The chosen rate, item 11, means 300 ms, yet the timer still has its default: the rate is
  // applied at Start, not at creation.
  EXPECT_EQ(Form1->Timer1->Interval(), 1000U);
  EXPECT_EQ(Form1->LinkPort, nullptr);
  EXPECT_TRUE(Form1->Settings.IniPath.empty());
  EXPECT_TRUE(Form1->Settings.ControlWeightText.empty());
  EXPECT_EQ(Form1->Settings.SerialPC, 0);
  EXPECT_FALSE(Form1->Visible());
}

TEST_F(Unit1Test, WindowDesign) {
  EXPECT_EQ(Form1->Caption(), "Тест связи с ЭККА Melvik (ver. 4.01)");
  EXPECT_EQ(Form1->ClientWidth(), 649);
  EXPECT_EQ(Form1->ClientHeight(), 538);
  EXPECT_EQ(Form1->Font().Height, 14);
  EXPECT_EQ(Form1->Label8->Font().Height, 33);
  EXPECT_EQ(Form1->Label8->Font().Color, forms::TColor::clRed);
  EXPECT_EQ(Form1->Label10->Caption(), "Идентификационный номер ЭККА");
  EXPECT_EQ(Form1->Label10->Parent(), Form1->Panel2);
  EXPECT_EQ(Form1->Label8->Parent(), Form1->Panel2);
  EXPECT_EQ(Form1->ComboBox1->Parent(), Form1->GroupBox1);
  EXPECT_EQ(Form1->ComboBox2->Parent(), Form1->GroupBox2);
  EXPECT_EQ(Form1->ComboBox1->Style(), forms::TComboBoxStyle::csDropDownList);
  EXPECT_EQ(Form1->ComboBox2->Style(), forms::TComboBoxStyle::csDropDownList);
  EXPECT_EQ(Form1->RadioGroup1->Columns(), 4);
  EXPECT_EQ(Form1->RadioGroup2->Columns(), 3);
  EXPECT_EQ(
      Form1->RadioGroup1->Items(),
      (std::vector<std::string>{"Com1", "Com2", "Com3", "Com4", "Com5", "Com6", "Com7", "Com8"}));
  // The order carries meaning, because the item index picks the interval at Start: "500" is item
  // 12, the random rate 13 and the continuous one 14.
  EXPECT_EQ(Form1->RadioGroup2->Items(),
            (std::vector<std::string>{"25", "50", "75", "100", "125", "150", "175", "200", "225",
                                      "250", "275", "300", "500", "Случайная", "Непрерывно"}));
  EXPECT_EQ(Form1->ComboBox2->Items(),
            (std::vector<std::string>{"110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                                      "19200", "28800", "38400", "56000", "57600", "115200",
                                      "128000", "256000"}));
  const std::vector<std::string> registers = Form1->ComboBox1->Items();
  // Both ends count, so 0 to 16 makes 17 entries. ASSERT stops here on a wrong size, before
  // front() and back() could meet an empty list.
  ASSERT_EQ(registers.size(), 17U);
  EXPECT_EQ(registers.front(), "0");
  EXPECT_EQ(registers.back(), "16");
}

struct ButtonDesign {
  // A pointer to member can stand in a constexpr table, since it needs no window until it is
  // applied to Form1.
  forms::TButton* TForm1::*button;
  const char* caption;
  int left, top, width, height, tabOrder;
};

// The bottom row is listed from left to right. Button5 stands left of Button4 but comes after it
// in tab order, 4 against 3.
constexpr ButtonDesign kButtons[] = {
    {&TForm1::Button1, "Старт", 10, 502, 92, 31, 0},
    {&TForm1::Button2, "Стоп", 108, 502, 93, 31, 1},
    {&TForm1::Button3, "Сброс", 207, 502, 92, 31, 2},
    {&TForm1::Button5, "Информация о программе", 354, 502, 189, 31, 4},
    {&TForm1::Button4, "Выход", 551, 502, 93, 31, 3},
    {&TForm1::Button6, "Тест весового адаптера", 8, 472, 289, 25, 17},
};

TEST_F(Unit1Test, ButtonDesigns) {
  for (const ButtonDesign& design : kButtons) {
    SCOPED_TRACE(design.caption);
    const forms::TButton* button = Form1->*design.button;
    EXPECT_EQ(button->Caption(), design.caption);
    EXPECT_EQ(button->Left(), design.left);
    EXPECT_EQ(button->Top(), design.top);
    EXPECT_EQ(button->Width(), design.width);
    EXPECT_EQ(button->Height(), design.height);
    EXPECT_EQ(button->TabOrder(), design.tabOrder);
  }
}

// Ties each edit box to the label beside it, so that a swapped pair shows up as a wrong caption or
// height.
struct CounterDesign {
  forms::TEdit* TForm1::*edit;
  forms::TLabel* TForm1::*label;
  const char* caption;
  int editTop, labelTop, tabOrder;
};

// Top to bottom as the window shows them.
constexpr CounterDesign kCounterRows[] = {
    {&TForm1::Edit1, &TForm1::Label1, "Всего запросов:", 187, 197, 7},
    {&TForm1::Edit2, &TForm1::Label2, "Без ошибок:", 226, 236, 8},
    {&TForm1::Edit7, &TForm1::Label7, "Ошибка порта:", 266, 276, 9},
    {&TForm1::Edit3, &TForm1::Label3, "Нет ответа от кассы:", 305, 315, 10},
    {&TForm1::Edit4, &TForm1::Label4, "Неправильный ответ кассы:", 345, 354, 11},
    {&TForm1::Edit5, &TForm1::Label5, "Нет конца блока данных:", 384, 394, 12},
    {&TForm1::Edit6, &TForm1::Label6, "Нет контрольной суммы:", 423, 433, 13},
};

TEST_F(Unit1Test, CounterRowDesigns) {
  for (const CounterDesign& design : kCounterRows) {
    SCOPED_TRACE(design.caption);
    const forms::TEdit* edit = Form1->*design.edit;
    const forms::TLabel* label = Form1->*design.label;
    EXPECT_EQ(label->Caption(), design.caption);
    // Left edge, width and height are the same for all rows, so they are checked here and not
    // repeated in the table.
    EXPECT_EQ(edit->Left(), 187);
    EXPECT_EQ(edit->Top(), design.editTop);
    EXPECT_EQ(edit->Width(), 80);
    EXPECT_EQ(edit->Height(), 24);
    // The tab order follows the screen and not the member names: Edit7 has 9, between Edit2 with 8
    // and Edit3 with 10.
    EXPECT_EQ(edit->TabOrder(), design.tabOrder);
    EXPECT_EQ(label->Left(), 0);
    EXPECT_EQ(label->Top(), design.labelTop);
  }
}

TEST_F(Unit1Test, TheFirstFocusOfTheShownWindowIsStart) {
  ShowMainWindow();
  EXPECT_TRUE(Form1->Button1->Focused());
}

// Ways a chosen port fails to open; each is counted as a port error and nothing more.
enum class Unopenable { MissingDevice, RegularFile, HeldByAnother, NoPortSelected };

// Declared ahead because PrintTo needs it; the definition follows the test.
std::string UnopenableName(Unopenable way);
void PrintTo(Unopenable way, std::ostream* os) { *os << UnopenableName(way); }

// Runs the same failed Start once for each way a port can be unusable.
class Unit1StartFailure : public Unit1Test, public ::testing::WithParamInterface<Unopenable> {};

// The kind of failure the port's tooltips explain after the failed Start.
std::optional<serial::PortErrorKind> ExplainedAs(Unopenable way) {
  // There is no default branch, so a compiler that checks enum switches can point out a value
  // added later. NoPortSelected leaves the switch and ends in nullopt.
  switch (way) {
    case Unopenable::MissingDevice:
      return serial::PortErrorKind::NoSuchDevice;
    case Unopenable::RegularFile:
      return serial::PortErrorKind::NotSerialLine;
    case Unopenable::HeldByAnother:
      return serial::PortErrorKind::Busy;
    case Unopenable::NoPortSelected:
      break;
  }
  return std::nullopt;  // no port, no device, nothing to explain
}

// Sets up all the obstacles in every case, then lets the parameter choose which one COM1 leads to.
// The checks after each click are shared by all cases.
TEST_P(Unit1StartFailure, CountsAPortErrorAndStaysIdle) {
  // Only the path is formed; nothing creates this file, so opening it has to fail.
  const std::filesystem::path missing = Scratch().Path() / "no-such-tty";
  const std::filesystem::path plain = Scratch().Path() / "plain-file";
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // Start tries to open it.
  std::ofstream(plain) << "not a terminal";
  testsupport::PtyPair held;
  ASSERT_TRUE(held.Ok()) << held.Error();
  serial::PortError holderError;
  // Opens the terminal's device first and keeps it until the test ends. This is what makes the
  // later open by Start fail as busy.
  const serial::PortHandle holder = serial::OpenDevicePath(held.SlavePath(), holderError);
  ASSERT_NE(holder, nullptr) << holderError.osText;
  ShowMainWindow();
  switch (GetParam()) {
    case Unopenable::MissingDevice:
      // The override is keyed by port number and the radio group by position: port 1 is item 0.
      serial::SystemPorts().Map().SetOverride(1, missing.string());
      Form1->RadioGroup1->SetItemIndex(0);
      break;
    case Unopenable::RegularFile:
      serial::SystemPorts().Map().SetOverride(1, plain.string());
      Form1->RadioGroup1->SetItemIndex(0);
      break;
    case Unopenable::HeldByAnother:
      serial::SystemPorts().Map().SetOverride(1, held.SlavePath());
      Form1->RadioGroup1->SetItemIndex(0);
      break;
    case Unopenable::NoPortSelected:
      // An index of -1 clears the selection, so Start has no port to try.
      Form1->RadioGroup1->SetItemIndex(-1);
      break;
  }
  // The second attempt shows that a failed Start leaves the window ready for another one and that
  // PortError goes on from 1 to 2.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // Capturing starts right before the click and ends right after it, so the line count belongs
    // to this attempt alone.
    testing::internal::CaptureStderr();
    testsupport::ClickButton(Form1->Button1);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one line per failed open";
    // Without a selected port there is no kind to explain, and the hint must stay empty.
    if (const auto kind = ExplainedAs(GetParam())) {
      const std::string advice =
          serial::PortFailureAdvice("COM1", serial::PortError{*kind, "", {}});
      EXPECT_NE(Form1->RadioGroup1->ItemHint(0).find(advice), std::string::npos)
          << Form1->RadioGroup1->ItemHint(0);
      // The port list of the scale test window carries the same advice for COM1.
      EXPECT_NE(Form3->ComboBox2->ItemHint(0).find(advice), std::string::npos);
      EXPECT_EQ(Form1->Edit7->Hint(), Form1->RadioGroup1->ItemHint(0));
      EXPECT_EQ(Form1->Label7->Hint(), Form1->RadioGroup1->ItemHint(0));
      EXPECT_NE(logged.find(advice), std::string::npos) << logged;
    } else {
      EXPECT_EQ(Form1->Edit7->Hint(), "");
    }
    EXPECT_EQ(Form1->Counters.PortError, attempt);
    EXPECT_EQ(Form1->Edit7->Text(), std::to_string(attempt));
    // A port that does not open means that no request was sent, so Total stays at 0 while
    // PortError grows.
    EXPECT_EQ(Form1->Counters.Total, 0);
    EXPECT_EQ(Form1->Edit1->Text(), "0");
    // Start has cleared the design text even though the open failed.
    EXPECT_EQ(Form1->Label8->Caption(), "");
    EXPECT_EQ(Form1->LinkPort, nullptr);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_TRUE(Form1->Button1->Enabled());
    EXPECT_FALSE(Form1->Button2->Enabled());
    EXPECT_TRUE(Form1->Button6->Enabled());
    EXPECT_TRUE(Form1->ComboBox1->Enabled());
  }
  // Nothing was written to the plain file.
  std::ifstream file(plain);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "not a terminal");
}

// Serves both the printed parameter and the test suffix, so the names must be unique and made of
// letters, digits or underscores.
std::string UnopenableName(Unopenable way) {
  switch (way) {
    case Unopenable::MissingDevice:
      return "MissingDevice";
    case Unopenable::RegularFile:
      return "RegularFile";
    case Unopenable::HeldByAnother:
      return "HeldByAnother";
    case Unopenable::NoPortSelected:
      break;
  }
  return "NoPortSelected";
}

INSTANTIATE_TEST_SUITE_P(Ports, Unit1StartFailure,
                         ::testing::Values(Unopenable::MissingDevice, Unopenable::RegularFile,
                                           Unopenable::HeldByAnother, Unopenable::NoPortSelected),
                         [](const auto& info) { return UnopenableName(info.param); });

TEST_F(Unit1Test, ResetClearsCountersEditsAndIdText) {
  ShowMainWindow();
  // Values other than 0 throughout, so a counter that Reset forgets cannot pass as cleared. They
  // need not add up, as Reset does not look at them.
  Form1->Counters = TLinkCounters{7, 3, 1, 1, 1, 1, 1};
  for (forms::TEdit* edit : CounterEdits()) edit->SetText("9");
  Form1->Label8->SetCaption("123456");
  // Moves the focus away from Start, so that the last check shows that Reset brings it back.
  Form1->Button5->SetFocus();
  testsupport::ClickButton(Form1->Button3);
  for (forms::TEdit* edit : CounterEdits()) EXPECT_EQ(edit->Text(), "0");
  EXPECT_EQ(Form1->Label8->Caption(), "");
  EXPECT_EQ(Form1->Counters.Total, 0);
  EXPECT_EQ(Form1->Counters.Ok, 0);
  EXPECT_EQ(Form1->Counters.PortError, 0);
  EXPECT_EQ(Form1->Counters.NoChecksum, 0);
  // Gives pending focus events time to run before the focus is read.
  testsupport::PumpFor(kSettle);
  EXPECT_TRUE(Form1->Button1->Focused());
}

}  // namespace
}  // namespace unit1test
