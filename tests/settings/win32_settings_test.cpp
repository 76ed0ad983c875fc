// The settings file's path as Windows writes it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "settings.h"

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
