// What is not a small regular file, as POSIX shows it.
#include <gtest/gtest.h>

#include <optional>

#include "bounded_file.h"

namespace {

TEST(ReadBoundedFile, ReadErrorIsNoContentNotEmptyContent) {
  // A regular file whose reads fail with EIO at offset 0.
  EXPECT_EQ(profile::ReadBoundedFile("/proc/self/mem"), std::nullopt);
}

TEST(ReadBoundedFile, DeviceIsNotAFile) {
  // /dev/zero would read forever without the regular-file check.
  EXPECT_EQ(profile::ReadBoundedFile("/dev/zero"), std::nullopt);
}

}  // namespace
