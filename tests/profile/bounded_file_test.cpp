/*
 * Runs the bounded reader on files at and around a 16-byte limit and compares the result with the
 * exact bytes written.
 */
#include "bounded_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace {

constexpr std::size_t kLimit = 16;

struct SizeCase {
  std::size_t size;
  bool read;
};

// The limit is inclusive: 16 bytes still come back, 17 do not.
constexpr SizeCase kSizeCases[] = {{0, true}, {1, true}, {kLimit, true}, {kLimit + 1, false}};

TEST(ReadBoundedFile, GivesTheWholeFileUpToTheLimit) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  for (const SizeCase& row : kSizeCases) {
    SCOPED_TRACE(testing::Message() << row.size << " bytes");
    std::string content(row.size, 'a');
    for (std::size_t i = 0; i < content.size(); ++i) {
      content[i] = static_cast<char>(i * 37);  // every byte value, zero included
    }
    const std::string path = folder.Write("file", content);
    const std::optional<std::string> got = profile::ReadBoundedFile(path, kLimit);
    if (row.read) {
      EXPECT_EQ(got, content);
    } else {
      // Over the limit there is no content at all, not the first 16 bytes.
      EXPECT_EQ(got, std::nullopt);
    }
  }
}

}  // namespace
