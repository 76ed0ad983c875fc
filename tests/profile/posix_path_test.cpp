// File names in other letter case, which only a POSIX file system tells apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "profile_path.h"
#include "temp_folder.h"

namespace {

// The exact name is left out, and so are names that merely begin with it.
TEST(NamesInOtherCase, FindsTheSameNameInOtherCaseOnly) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  for (const char* name : {"melvik.ini", "MELVIK.INI", "Melvik.Ini", "melvik.ini.bak", "melvik"}) {
    folder.Write(name, "[Params]\n");
  }
  // A folder counts too: only names are compared, not what they stand for.
  std::filesystem::create_directory(folder.Path() / "MELVIK.ini");
  const std::string directory = folder.Path().string();
  // The expected order is by byte value, where capitals come first: "MELVIK.INI", "MELVIK.ini",
  // "Melvik.Ini".
  EXPECT_EQ(profile::NamesInOtherCase(directory, "melvik.ini"),
            (std::vector<std::string>{"MELVIK.INI", "MELVIK.ini", "Melvik.Ini"}));
  EXPECT_TRUE(profile::NamesInOtherCase(directory, "other.ini").empty());
  EXPECT_TRUE(profile::NamesInOtherCase(directory + "/absent", "melvik.ini").empty());
}

}  // namespace
