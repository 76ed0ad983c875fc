// The settings file's path as Windows writes it, and a folder of any name.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "settings.h"
#include "temp_folder.h"

namespace {

TEST(SettingsFilePath, AppendsTheFileNameToAnAbsoluteDirectory) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"C:\\Service\\Work", "C:\\Service\\Work\\melvik.ini"},
      {"C:\\Service\\Work\\", "C:\\Service\\Work\\melvik.ini"},
      {"C:\\", "C:\\melvik.ini"},
      {"D:\\with space", "D:\\with space\\melvik.ini"},
      {"\\\\server\\share\\tool", "\\\\server\\share\\tool\\melvik.ini"},
      {"", ""},
      {"relative\\dir", ""},
      {".", ""},
      {"C:relative", ""},  // the current folder of drive C, not a full path
      {"\\Service", ""},   // the root of whatever drive is current
  };
  for (const auto& [directory, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "directory \"" << directory << "\"");
    EXPECT_EQ(SettingsFilePath(directory), expected);
  }
}

}  // namespace

namespace {

// A folder whose name the ANSI code page cannot spell: "Касса" under Windows-1252, where the
// ANSI functions see "?????" and would miss the file.
class RussianFolderTest : public testing::Test {
 protected:
  static constexpr UINT kCyrillicCodePage = 1251;

  void SetUp() override {
    ASSERT_NE(GetACP(), kCyrillicCodePage)
        << "this case needs a Western ANSI code page (under Wine: LC_ALL=C.UTF-8)";
    ASSERT_TRUE(temp_.Made());
    folder_ = temp_.Path() / L"Касса";
    ASSERT_TRUE(std::filesystem::create_directory(folder_));
    DWORD length = GetCurrentDirectoryW(0, nullptr);
    saved_.assign(length, L'\0');
    saved_.resize(GetCurrentDirectoryW(length, saved_.data()));
  }
  void TearDown() override { SetCurrentDirectoryW(saved_.c_str()); }

  void WriteSettings(std::string_view content) const {
    const HANDLE file = CreateFileW((folder_ / L"melvik.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, content.size());
  }

  testsupport::TempFolder temp_;
  std::filesystem::path folder_;
  std::wstring saved_;
};

TEST_F(RussianFolderTest, TheSettingsFileInItIsRead) {
  WriteSettings("[Params]\r\nSpeedPC=9600\r\nWeight=12,5\r\n[Ports]\r\nCOM1=COM12\r\n");
  ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
  const std::string directory = CurrentDirectory();
  EXPECT_TRUE(directory.ends_with("\\Касса")) << directory;

  TSettings settings;
  TPortEntries ports{};
  ReadSettings(settings, directory, ports);
  EXPECT_EQ(settings.IniPath, directory + "\\melvik.ini");
  EXPECT_EQ(settings.SpeedPC, 9600);
  EXPECT_EQ(settings.ControlWeightText, "012,500");
  EXPECT_EQ(ports[1], std::optional<std::string>("COM12"));
}

}  // namespace
