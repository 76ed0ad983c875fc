// The settings file's path and the files in its place that only POSIX has.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings.h"
#include "settings_report.h"
#include "temp_folder.h"

namespace {

// A trailing slash is not doubled, and "/" alone gives "/melvik.ini". A directory that does not
// start with a slash, the empty one included, gives an empty path.
TEST(SettingsFilePath, AppendsTheFileNameToAnAbsoluteDirectory) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"/home/service/work", "/home/service/work/melvik.ini"},
      {"/home/service/work/", "/home/service/work/melvik.ini"},
      {"/", "/melvik.ini"},
      {"/tmp/with space", "/tmp/with space/melvik.ini"},
      {"", ""},
      {"relative/dir", ""},
      {".", ""},
  };
  for (const auto& [directory, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "directory \"" << directory << "\"");
    EXPECT_EQ(SettingsFilePath(directory), expected);
  }
}

TEST(ReadSettings, AFifoInPlaceOfTheFileGivesTheDefaultsWithoutWaiting) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  // Opening a FIFO for reading blocks until some process opens it for writing, and none does here:
  // a plain open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder.Path() / "melvik.ini").c_str(), 0600), 0);
  TSettings settings;
  ReadSettings(settings, folder.Path().string());  // must not wait for a writer
  EXPECT_EQ(settings.SerialPC, 1);
  EXPECT_EQ(settings.SpeedPC, 4800);
  EXPECT_EQ(settings.Timeout, 10);
  EXPECT_EQ(settings.ControlWeightText, "000,000");
}

// Windows would read "MELVIK.INI" as the settings file; here it is another file, and the
// technician is told so.
TEST(SettingsReport, NamesAFileOfTheSameNameInOtherCase) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  // 9600 differs from the default 4800, so the check of SpeedPC shows whether this file was read.
  folder.Write("MELVIK.INI", "[Params]\nSpeedPC=9600\n");
  TSettings settings;
  ReadSettings(settings, folder.Path().string());
  EXPECT_EQ(settings.SpeedPC, 4800);
  // The limits stay empty because no settings file is found; neither expected line depends on
  // them.
  const std::vector<std::string> lines =
      SettingsReportLines(DescribeSettingsFile(folder.Path().string(), {}));
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0],
            "Файл настроек " + settings.IniPath + " не найден: взяты значения по умолчанию.");
  EXPECT_EQ(lines[1],
            "В папке есть «MELVIK.INI»: файл должен называться melvik.ini, строчными "
            "буквами.");
}

TEST(CurrentDirectory, IsEmptyOnceRemoved) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::filesystem::path saved = std::filesystem::current_path();
  const std::filesystem::path gone = folder.Path() / "gone";
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  // POSIX lets a process remove the directory it stands in. CurrentDirectory has to be asked
  // before the old directory is restored, while there is no path to report.
  std::filesystem::remove(gone);
  const std::string reported = CurrentDirectory();
  TSettings settings;
  ReadSettings(settings, reported);
  // Put back before the checks and before the folder object ends, so that later tests in this
  // process do not start in a removed directory.
  std::filesystem::current_path(saved);
  EXPECT_EQ(reported, "");
  EXPECT_EQ(settings.IniPath, "");
  EXPECT_EQ(settings.SerialPC, 1);
}

}  // namespace
