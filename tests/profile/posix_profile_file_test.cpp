// Files that only POSIX has: a FIFO in place of the profile, a file this user may not read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <string_view>

#include "profile.h"
#include "temp_folder.h"

namespace {

// The defaults differ from the 1 stored under A, so a look-up that did read the file cannot pass
// for a missing one.
constexpr std::string_view kDefault = "dflt";
constexpr std::size_t kRoomy = 64;
constexpr int kIntDefault = 77;

TEST(PosixProfileFile, AFifoCountsAsMissingWithoutWaitingForAWriter) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string path = (folder.Path() / "fifo.ini").string();
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "A", kIntDefault, path), kIntDefault);
  EXPECT_EQ(profile::GetPrivateProfileString("Params", "A", kDefault, kRoomy, path), kDefault);
}

TEST(PosixProfileFile, FileWithoutReadPermissionCountsAsMissing) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.Write("locked.ini", "[Params]\nA=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Mode 0 does not stop a privileged user such as root, so the test tries a real open and skips
  // when it succeeds.
  if (std::ifstream(path).good()) {
    GTEST_SKIP() << "this user reads files regardless of their permissions";
  }
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "A", kIntDefault, path), kIntDefault);
}

}  // namespace
