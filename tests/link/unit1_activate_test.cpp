// The main window's activation: the settings file read once, the link port, the speed and the
// scale port selected from it, and the port map shown as tooltips.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "port_failure_text.h"
#include "pty_pair.h"
#include "qt_events.h"
#include "qt_input.h"
#include "qt_modal.h"
#include "unit1_fixture.h"

namespace unit1test {
namespace {

// One settings file and the selections its first reading must leave. The item fields count from
// zero, with -1 for no selection, so a file that names port 3 expects item 2.
struct ActivateCase {
  const char* name;
  std::optional<std::string> file;  // nothing: no settings file at all
  int linkPortItem;                 // RadioGroup1 of the main window
  const char* speedText;            // ComboBox2 of the main window
  int scalePortItem;                // ComboBox2 of the scale test window
};

std::string Params(const std::string& keys) { return "[Params]\r\n" + keys; }

// The two port keys treat high numbers differently. SerialPC stops at the last item, so 8, 9 and
// 12 all give item 7, while SerialScale=10 is past its nine items and selects nothing. Zero and
// below give -1 for both; the smallest int is listed because taking 1 from it would overflow. A
// missing speed key means 4800, but an unlisted speed leaves the list at 38400. AllTogether also
// shows that the case of key names does not matter.
const ActivateCase kActivateCases[] = {
    {"NoFile", std::nullopt, 0, "4800", 0},
    {"EmptyFile", std::string{}, 0, "4800", 0},
    {"SerialPC0", Params("SerialPC=0\r\n"), -1, "4800", 0},
    {"SerialPC1", Params("SerialPC=1\r\n"), 0, "4800", 0},
    {"SerialPC8", Params("SerialPC=8\r\n"), 7, "4800", 0},
    {"SerialPC9", Params("SerialPC=9\r\n"), 7, "4800", 0},
    {"SerialPC12", Params("SerialPC=12\r\n"), 7, "4800", 0},
    {"SerialPCMinus1", Params("SerialPC=-1\r\n"), -1, "4800", 0},
    {"SerialPCSmallest", Params("SerialPC=-2147483648\r\n"), -1, "4800", 0},
    {"SpeedPC38400", Params("SpeedPC=38400\r\n"), 0, "38400", 0},
    {"SpeedPC115200", Params("SpeedPC=115200\r\n"), 0, "115200", 0},
    {"SpeedPC1000KeepsCreationChoice", Params("SpeedPC=1000\r\n"), 0, "38400", 0},
    {"SerialScale0", Params("SerialScale=0\r\n"), 0, "4800", -1},
    {"SerialScale1", Params("SerialScale=1\r\n"), 0, "4800", 0},
    {"SerialScale9", Params("SerialScale=9\r\n"), 0, "4800", 8},
    {"SerialScale10", Params("SerialScale=10\r\n"), 0, "4800", -1},
    {"SerialScaleSmallest", Params("SerialScale=-2147483648\r\n"), 0, "4800", -1},
    {"AllTogether", Params("serialpc=3\r\nSPEEDPC=9600\r\nSerialScale=5\r\n"), 2, "9600", 4},
};

// GoogleTest finds this overload through the namespace and names the case in its messages instead
// of dumping the struct's bytes.
void PrintTo(const ActivateCase& c, std::ostream* os) { *os << c.name; }

class Unit1ActivateTest : public Unit1Test, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(Unit1ActivateTest, SelectsFromTheSettingsFile) {
  const ActivateCase& c = GetParam();
  // Must come before the window is shown, since its first activation reads the file. An empty
  // string still creates a file; nullopt leaves the folder without one.
  if (c.file) Scratch().WriteSettings(*c.file);
  ShowMainWindow();
  EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), c.linkPortItem);
  EXPECT_EQ(Form1->ComboBox2->Text(), c.speedText);
  EXPECT_EQ(Form3->ComboBox2->ItemIndex(), c.scalePortItem);
  // The full path is expected even in the case without a file, although the folder is also the
  // current directory.
  EXPECT_EQ(Form1->Settings.IniPath, (Scratch().Path() / "melvik.ini").string());
}

INSTANTIATE_TEST_SUITE_P(Files, Unit1ActivateTest, ::testing::ValuesIn(kActivateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unit1Test, WithoutAFileTheDefaultsApply) {
  ShowMainWindow();
  EXPECT_EQ(
      Form1->RadioGroup1->Items().at(static_cast<std::size_t>(Form1->RadioGroup1->ItemIndex())),
      "Com1");
  EXPECT_EQ(Form1->ComboBox2->Text(), "4800");
  EXPECT_EQ(Form3->ComboBox2->Text(), "COM1");
  EXPECT_EQ(Form1->Settings.Timeout, 10);
  EXPECT_EQ(Form1->Settings.ControlWeightText, "000,000");
}

TEST_F(Unit1Test, KeepsTimeoutAndTheNormalisedWeight) {
  Scratch().WriteSettings(Params("Timeout=25\r\nWeight=12,5\r\n"));
  ShowMainWindow();
  EXPECT_EQ(Form1->Settings.Timeout, 25);
  // Both sides of the comma are padded to three digits, the same form as the default "000,000".
  EXPECT_EQ(Form1->Settings.ControlWeightText, "012,500");
}

// Opens form modally through button and closes it again from inside its loop.
void OpenAndClose(forms::TButton* button, forms::TForm* form) {
  // The click does not come back until the modal loop ends, so the closing has to be handed over
  // as the second callback; after the call it would be too late.
  EXPECT_TRUE(testsupport::RunWhenModal(
      form, [button] { testsupport::ClickButton(button); },
      [form] {
        testsupport::PumpFor(kSettle);
        form->Close();
      }));
  // Lets the main window's renewed activation be handled before the caller goes on, so that a
  // second reading of the file would have happened by then.
  testsupport::PumpFor(kSettle);
}

TEST_F(Unit1Test, TheFileIsReadOnceAndHandMadeChoicesStay) {
  Scratch().WriteSettings(Params("SerialPC=3\r\nSpeedPC=9600\r\nSerialScale=4\r\nTimeout=20\r\n"));
  ShowMainWindow();
  // These asserts prove that the first file was applied; without them, the later checks could not
  // tell a kept choice from a file that was never read.
  ASSERT_EQ(Form1->RadioGroup1->ItemIndex(), 2);
  ASSERT_EQ(Form1->ComboBox2->Text(), "9600");
  ASSERT_EQ(Form3->ComboBox2->ItemIndex(), 3);

  // The technician chooses by hand, and the file changes while the program runs.
  testsupport::ClickWidget(Form1->RadioGroup1->ItemWidget(5));
  ASSERT_EQ(Form1->RadioGroup1->ItemIndex(), 5);
  Form1->ComboBox2->SetItemIndex(13);
  Form3->ComboBox2->SetItemIndex(7);
  // Differs from both the first file and the hand-made choices in all four keys. A second reading
  // would show up as port item 0, speed 300, scale item 1 and timeout 99.
  Scratch().WriteSettings(Params("SerialPC=1\r\nSpeedPC=300\r\nSerialScale=2\r\nTimeout=99\r\n"));

  OpenAndClose(Form1->Button5, Form2);
  OpenAndClose(Form1->Button6, Form3);
  // Focus away to another program and back.
  QApplication::setActiveWindow(nullptr);
  // The loss of focus must be processed before the window is activated again, or the two changes
  // might not arrive as a real deactivation and activation.
  testsupport::PumpFor(kSettle);
  QApplication::setActiveWindow(Form1->Widget());
  testsupport::PumpFor(kSettle);

  EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 5);
  EXPECT_EQ(Form1->ComboBox2->Text(), "115200");
  EXPECT_EQ(Form3->ComboBox2->ItemIndex(), 7);
  // Settings keeps what the file said, 3, although item 5 is now selected: a choice by hand is not
  // written back to it.
  EXPECT_EQ(Form1->Settings.SerialPC, 3);
  EXPECT_EQ(Form1->Settings.Timeout, 20);
}

// Without a line break find() gives npos, and substr() then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The program's own lines of what went to stderr, the prefix taken off; Qt's platform plugin
// writes there too.
std::vector<std::string> LinesAfter(std::string_view prefix, const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // On a last line without a line break, end is npos and the count is far too large; substr()
    // cuts it to what is left.
    const std::string line = text.substr(start, end - start);
    if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
    // The npos case needs its own branch: npos + 1 wraps to 0 and the loop would start over
    // without end.
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Puts line breaks between the lines and none after the last, as the tooltips are compared whole.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The lines field holds only what follows the opening line, because that one contains the scratch
// folder's path and can be built only while the test runs.
struct ReportCase {
  const char* name;
  std::optional<std::string> file;
  std::vector<std::string> lines;  // after the first, which names the file
  const char* speedText;           // the values as ever: the report changes none
};

// With the section misspelt, its speed is ignored and 4800 applies; the missing section is
// reported before the unknown one. The unlisted 3840 instead leaves the list at 38400.
const ReportCase kReportCases[] = {
    {"NoFile", std::nullopt, {}, "4800"},
    {"ReadAsWritten", Params("SpeedPC=9600\r\n"), {}, "9600"},
    {"SectionMisspelt",
     "[Param]\r\nSpeedPC=9600\r\n",
     {"Раздела [Params] нет: взяты значения по умолчанию.",
      "Строка 1: раздел [Param] неизвестен, его строки пропущены (известны [Params] и "
      "[Ports])."},
     "4800"},
    {"SpeedNotListed",
     Params("SpeedPC=3840\r\n"),
     {"Строка 2: SpeedPC=3840: такой скорости нет в списке, список сохраняет прежний выбор."},
     "38400"},
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class Unit1SettingsReportTest : public Unit1Test,
                                public ::testing::WithParamInterface<ReportCase> {};

// One tooltip, on the speed group and its list, says where the settings came from; the same
// lines go to the diagnostics output at start.
TEST_P(Unit1SettingsReportTest, TheSpeedTooltipAndTheDiagnosticsSayWhereTheSettingsCameFrom) {
  const ReportCase& c = GetParam();
  if (c.file) Scratch().WriteSettings(*c.file);
  // The capture has to surround the first activation, which is when the report is written.
  testing::internal::CaptureStderr();
  ShowMainWindow();
  const std::string logged = testing::internal::GetCapturedStderr();

  const std::string path = (Scratch().Path() / "melvik.ini").string();
  std::vector<std::string> expected{c.file ? "Настройки из файла " + path
                                           : "Файл настроек " + path +
                                                 " не найден: взяты значения по умолчанию."};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(Form1->ComboBox2->Hint(), Joined(expected));
  EXPECT_EQ(Form1->GroupBox2->Hint(), Joined(expected));
  // The tooltip holds the report as one text, but on stderr each line carries the prefix, so the
  // lines are compared one by one.
  EXPECT_EQ(LinesAfter("melvik-test: ", logged), expected) << logged;
  EXPECT_EQ(Form1->ComboBox2->Text(), c.speedText);
}

INSTANTIATE_TEST_SUITE_P(Files, Unit1SettingsReportTest, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unit1Test, PortChoicesShowTheirDevicesAsTooltipsAndMarkMissingOnes) {
  testsupport::PtyPair present;
  ASSERT_TRUE(present.Ok()) << present.Error();
  const std::string missing = (Scratch().Path() / "ttyUSB7").string();
  // COM1 leads to a path that does not exist, COM9 to a live pseudo-terminal under a lower-case
  // key, and COM3 to a relative path. SerialPC=1 selects the missing one, which the port error
  // counter's tooltip depends on.
  Scratch().WriteSettings("[Params]\r\nSerialPC=1\r\n[Ports]\r\nCOM1=" + missing +
                          "\r\ncom9=" + present.SlavePath() + "\r\nCOM3=ttyS2\r\n");
  // The machine's own mapping underneath; this test opens no port.
  serial::SystemPorts().Map().ClearOverrides();
  ShowMainWindow();

  // Built with an empty device and system text, so it is searched for within the tooltip rather
  // than compared with all of it.
  const std::string missingAdvice = serial::PortFailureAdvice(
      "COM1", serial::PortError{serial::PortErrorKind::NoSuchDevice, "", {}});
  const std::string missingHint = Form1->RadioGroup1->ItemHint(0);
  EXPECT_EQ(FirstLine(missingHint), missing);
  EXPECT_NE(missingHint.find(missingAdvice), std::string::npos) << missingHint;
  EXPECT_EQ(Form3->ComboBox2->ItemHint(0), missingHint);
  // Item 8 is COM9. The whole tooltip is compared: a device that is present shows its path and no
  // advice.
  EXPECT_EQ(Form3->ComboBox2->ItemHint(8), present.SlavePath()) << "a device that is there";
  EXPECT_EQ(FirstLine(Form1->RadioGroup1->ItemHint(2)), "ttyS2");
  // The first line is the bare path, so a difference in the whole text means that something was
  // added below it.
  EXPECT_NE(Form1->RadioGroup1->ItemHint(2), "ttyS2") << "a relative path is marked too";
  // Ports absent from the file keep the system's names, one lower than the COM number: item 1 is
  // COM2 and leads to ttyS1. Only the first line is compared, since a mark may follow where the
  // machine lacks the device.
  EXPECT_EQ(FirstLine(Form1->RadioGroup1->ItemHint(1)), "/dev/ttyS1");
  EXPECT_EQ(FirstLine(Form1->RadioGroup1->ItemHint(7)), "/dev/ttyS7");
  EXPECT_EQ(FirstLine(Form3->ComboBox2->ItemHint(4)), "/dev/ttyS4");
  // The port error counter speaks of the chosen port, "Com1".
  EXPECT_EQ(Form1->Edit7->Hint(), missingHint);
  EXPECT_EQ(Form1->Label7->Hint(), missingHint);
  EXPECT_EQ(serial::SystemPorts().Describe("COM1"), missing);
}

}  // namespace
}  // namespace unit1test
