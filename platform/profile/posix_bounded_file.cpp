#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "bounded_file.h"

namespace profile {

namespace {

constexpr std::size_t kReadChunkSize = 4096;

// Closes the descriptor on every way out of ReadBoundedFile.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileContent ReadBoundedFile(const std::string& path, std::size_t maxSize) {
  if (path.empty()) {
    return {FileStatus::Missing, {}};
  }
  // O_NONBLOCK: a FIFO put in the file's place must not hang the open; it is refused below.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? FileStatus::Missing : FileStatus::Unreadable, {}};
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    return {FileStatus::Unreadable, {}};
  }
  if (!S_ISREG(info.st_mode)) {
    return {FileStatus::NotAFile, {}};
  }
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxSize) {
    return {FileStatus::TooLarge, {}};
  }
  // The file may grow after fstat: keep reading to its end, but never past the limit.
  FileContent read{FileStatus::Read, {}};
  read.content.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[kReadChunkSize];
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return {FileStatus::Unreadable, {}};
    }
    if (got == 0) {
      break;
    }
    read.content.append(chunk, static_cast<std::size_t>(got));
    if (read.content.size() > maxSize) {
      return {FileStatus::TooLarge, {}};
    }
  }
  return read;
}

}  // namespace profile
