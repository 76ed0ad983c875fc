// Reading a small regular file whole, with a hard size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace profile {

// The platform's own profile functions read a file of 10 MB whole (measured under Wine, with
// the section at its end); a file beyond any settings file there could be is not one of
// ours, and reading it would only make the start slow.
constexpr std::size_t kMaxProfileFileSize = std::size_t{16} << 20;

enum class FileStatus : std::uint8_t {
  Read,        // content holds the whole file
  Missing,     // nothing at the path, or no path
  NotAFile,    // a folder, a device or a pipe
  TooLarge,    // more than the limit
  Unreadable,  // there, but it could not be opened or read (permissions, a lock)
};

struct FileContent {
  FileStatus status = FileStatus::Missing;
  std::string content;  // empty unless status is Read
};

// The whole content of the regular file at path. A FIFO never makes the call wait, and the
// file is never read past maxSize bytes, also when it grows while it is read.
FileContent ReadBoundedFile(const std::string& path, std::size_t maxSize = kMaxProfileFileSize);

}  // namespace profile
