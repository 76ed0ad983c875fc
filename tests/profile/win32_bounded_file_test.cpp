// What is not a small regular file, as Windows shows it.
#include <gtest/gtest.h>

#include <optional>

#include "bounded_file.h"

namespace {

TEST(ReadBoundedFile, DeviceIsNotAFile) {
  // NUL opens and reads as empty; the console input would wait for a key.
  for (const char* device : {"NUL", "\\\\.\\NUL", "CONIN$"}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(profile::ReadBoundedFile(device), std::nullopt);
  }
}

}  // namespace
