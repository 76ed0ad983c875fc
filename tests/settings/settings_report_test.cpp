/*
 * Checks the Russian lines that tell the technician what became of the settings file.
 * DescribeSettingsFile looks at a folder and gives a report, and SettingsReportLines turns that
 * report into text; the tests compare the text word for word. They cover a file that was read,
 * with one line for each remark, a file that is absent, too large or not a file, a flood of bad
 * lines, and an unknown folder.
 */
#include "settings_report.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bounded_file.h"
#include "temp_folder.h"

namespace {

constexpr std::array<std::int32_t, 16> kSpeeds{110,   300,    600,    1200,  2400,  4800,
                                               9600,  14400,  19200,  28800, 38400, 56000,
                                               57600, 115200, 128000, 256000};
// The last link port, 8, and the last scale port, 9, show up in the expected texts: "от 1 до 8",
// "Com8" and "от 1 до 9".
const TSettingsLimits kLimits{kSpeeds, 8, 9};

class SettingsReportTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Folder() const { return folder_.Path().string(); }
  std::string IniPath() const { return (folder_.Path() / "melvik.ini").string(); }
  // Describes the folder afresh on each call, so a test can change the file between two calls and
  // see the new lines.
  std::vector<std::string> Lines() const {
    return SettingsReportLines(DescribeSettingsFile(Folder(), kLimits));
  }

  testsupport::TempFolder folder_;
};

// The line naming the file is left out because it holds the temporary path, known only when the
// test runs.
struct ReportCase {
  std::string_view label;
  std::string_view content;
  std::vector<std::string> notes;  // the lines after the one naming the file
};

// One file per kind of line passed over, as the technician would write it.
const ReportCase kReportCases[] = {
    {"read as written", "[Params]\r\nSpeedPC=9600\r\n", {}},
    {"a section misspelt",
     "[Param]\r\nSpeedPC=9600\r\n",
     {"Раздела [Params] нет: взяты значения по умолчанию.",
      "Строка 1: раздел [Param] неизвестен, его строки пропущены (известны [Params] и "
      "[Ports])."}},
    {"a key misspelt",
     "[Params]\r\nSpeed=9600\r\n",
     {"Строка 2: ключ «Speed» неизвестен в своём разделе, строка пропущена."}},
    {"a speed not in the list",
     "[Params]\r\nSpeedPC=3840\r\n",
     {"Строка 2: SpeedPC=3840: такой скорости нет в списке, список сохраняет прежний выбор."}},
    {"a port that is no number",
     "[Params]\r\nSerialPC=COM2\r\n",
     {"Строка 2: SerialPC=COM2 (читается как 0): порт связи не выбран (допустимо от 1 до 8)."}},
    {"a port past the last",
     "[Params]\r\nSerialPC=12\r\n",
     {"Строка 2: SerialPC=12: такого порта нет, выбран последний, Com8."}},
    {"a scale port out of range",
     "[Params]\r\nSerialScale=10\r\n",
     {"Строка 2: SerialScale=10: порт весового адаптера не выбран (допустимо от 1 до 9)."}},
    {"an empty number",
     "[Params]\r\nSpeedPC=\r\n",
     {"Строка 2: у ключа SpeedPC пустое значение, взято значение по умолчанию 4800."}},
    {"a key given twice",
     "[Params]\r\nSpeedPC=9600\r\nSpeedPC=19200\r\n",
     {"Строка 3: ключ SpeedPC повторяется, строка пропущена: действует первый, в строке 2."}},
    {"a weight that gives way",
     "[Params]\r\nWeight=12.5\r\n",
     {"Строка 2: Weight=12.5: это не вес вида 000,000, взято 000,000."}},
    {"a weight cut",
     "[Params]\r\nWeight=123,4567\r\n",
     {"Строка 2: Weight=123,4567: длиннее 7 знаков, взято «123,456»."}},
    {"a line before the first section",
     "SpeedPC=9600\r\n[Params]\r\n",
     {"Строка 1: «SpeedPC=9600» стоит до первого раздела и пропущена."}},
};

TEST_F(SettingsReportTest, NamesTheFileAndEachLinePassedOver) {
  for (const ReportCase& row : kReportCases) {
    SCOPED_TRACE(row.label);
    // Each row takes the place of the previous row's file, so the rows do not add up.
    folder_.Write("melvik.ini", row.content);
    std::vector<std::string> expected{"Настройки из файла " + IniPath()};
    expected.insert(expected.end(), row.notes.begin(), row.notes.end());
    // Comparing whole lists also catches a remark too many: the row read as written must give the
    // first line and nothing else.
    EXPECT_EQ(Lines(), expected);
  }
}

TEST_F(SettingsReportTest, SaysWhyNoFileWasRead) {
  EXPECT_EQ(Lines(), std::vector<std::string>{"Файл настроек " + IniPath() +
                                              " не найден: взяты значения по умолчанию."});

  std::string huge = "[Params]\nSpeedPC=9600\n;";
  // One byte past the largest size accepted. The filler continues the comment begun by the
  // semicolon, so size is the only thing that keeps SpeedPC=9600 from being read.
  huge.resize(profile::kMaxProfileFileSize + 1, 'x');
  folder_.Write("melvik.ini", huge);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Файл настроек " + IniPath() +
                                              " больше 16 МБ и не прочитан: взяты значения по "
                                              "умолчанию."});

  // The file has to go first, as a directory cannot be made under a name already in use.
  std::filesystem::remove(IniPath());
  std::filesystem::create_directory(IniPath());
  EXPECT_EQ(Lines(),
            std::vector<std::string>{IniPath() + " — не файл: взяты значения по умолчанию."});
}

TEST_F(SettingsReportTest, AFileOfJunkGivesAFewLinesAndCountsTheRest) {
  std::string junk = "[Params]\n";
  constexpr int kJunkLines = 100000;
  for (int line = 0; line < kJunkLines; ++line) junk += "junk\n";
  folder_.Write("melvik.ini", junk);
  const std::vector<std::string> lines = Lines();
  // One line names the file, kMaxLineNotes lines carry notes, and one last line counts the rest.
  ASSERT_EQ(lines.size(), 1 + kMaxLineNotes + 1);
  EXPECT_EQ(lines[1], "Строка 2: ключ «junk» неизвестен в своём разделе, строка пропущена.");
  // With a cap of 20, for example, the count would be 100000 - 20 = 99980.
  EXPECT_EQ(lines.back(), "…и ещё замечаний: " + std::to_string(kJunkLines - kMaxLineNotes) + ".");
}

TEST(SettingsReport, AnUnknownFolderReadsNoFile) {
  // An empty folder name is how an unknown current directory arrives; the report then has no path
  // to name, and its one line says so.
  const TSettingsReport report = DescribeSettingsFile("", kLimits);
  EXPECT_EQ(report.path, "");
  EXPECT_EQ(SettingsReportLines(report),
            std::vector<std::string>{
                "Текущая папка неизвестна, файл melvik.ini не прочитан: взяты значения по "
                "умолчанию."});
}

}  // namespace
