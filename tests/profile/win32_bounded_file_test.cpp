// What is not a small regular file, as Windows shows it.
#include <gtest/gtest.h>

#include "bounded_file.h"

namespace {

TEST(ReadBoundedFile, DeviceIsNotAFile) {
  // NUL opens and reads as empty; the console input would wait for a key.
  for (const char* device : {"NUL", "\\\\.\\NUL", "CONIN$"}) {
    SCOPED_TRACE(device);
    EXPECT_NE(profile::ReadBoundedFile(device).status, profile::FileStatus::Read);
  }
}

}  // namespace
