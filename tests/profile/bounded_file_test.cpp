/*
 * Checks ReadBoundedFile with real files in a temporary folder: one test walks the sizes around a
 * 16-byte limit, the other the paths that hold no regular file. Both read the status beside the
 * content, since an empty string alone cannot tell an empty file from a refused one.
 */
#include "bounded_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include "temp_folder.h"

namespace {

constexpr std::size_t kLimit = 16;

struct SizeCase {
  std::size_t size;
  profile::FileStatus status;
};

// Zero bytes still count as Read, and the limit is inclusive: 16 bytes are given whole, while 17
// give TooLarge and no content, not the first 16.
constexpr SizeCase kSizeCases[] = {{0, profile::FileStatus::Read},
                                   {1, profile::FileStatus::Read},
                                   {kLimit, profile::FileStatus::Read},
                                   {kLimit + 1, profile::FileStatus::TooLarge}};

TEST(ReadBoundedFile, GivesTheWholeFileUpToTheLimit) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  for (const SizeCase& row : kSizeCases) {
    SCOPED_TRACE(testing::Message() << row.size << " bytes");
    std::string content(row.size, 'a');
    for (std::size_t i = 0; i < content.size(); ++i) {
      // The first byte is zero, so a reader that treats the content as a C string returns too
      // little.
      content[i] = static_cast<char>(i * 37);  // every byte value, zero included
    }
    const std::string path = folder.Write("file", content);
    const profile::FileContent got = profile::ReadBoundedFile(path, kLimit);
    EXPECT_EQ(got.status, row.status);
    EXPECT_EQ(got.content, row.status == profile::FileStatus::Read ? content : std::string{});
  }
}

TEST(ReadBoundedFile, SaysWhyAPathIsNotRead) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  std::filesystem::create_directory(folder.Path() / "folder.ini");
  const std::pair<std::string, profile::FileStatus> cases[] = {
      {(folder.Path() / "absent.ini").string(), profile::FileStatus::Missing},
      {(folder.Path() / "no folder" / "absent.ini").string(), profile::FileStatus::Missing},
      {(folder.Path() / "folder.ini").string(), profile::FileStatus::NotAFile},
      {"", profile::FileStatus::Missing},
  };
  for (const auto& [path, status] : cases) {
    SCOPED_TRACE(path);
    const profile::FileContent got = profile::ReadBoundedFile(path);
    EXPECT_EQ(got.status, status);
    EXPECT_EQ(got.content, "");
  }
}

}  // namespace
