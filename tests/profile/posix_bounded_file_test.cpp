// What is not a small regular file, as POSIX shows it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "bounded_file.h"
#include "temp_folder.h"

namespace {

TEST(ReadBoundedFile, ReadErrorIsNoContentNotEmptyContent) {
  // A regular file whose reads fail with EIO at offset 0.
  const profile::FileContent got = profile::ReadBoundedFile("/proc/self/mem");
  EXPECT_EQ(got.status, profile::FileStatus::Unreadable);
  EXPECT_EQ(got.content, "");
}

TEST(ReadBoundedFile, DeviceIsNotAFile) {
  // /dev/zero would read forever without the regular-file check.
  EXPECT_EQ(profile::ReadBoundedFile("/dev/zero").status, profile::FileStatus::NotAFile);
}

TEST(ReadBoundedFile, AFileThisUserMayNotReadIsUnreadable) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string path = folder.Write("locked.ini", "[Params]\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  if (std::ifstream(path).good()) {
    GTEST_SKIP() << "this user reads files regardless of their permissions";
  }
  EXPECT_EQ(profile::ReadBoundedFile(path).status, profile::FileStatus::Unreadable);
}

}  // namespace
