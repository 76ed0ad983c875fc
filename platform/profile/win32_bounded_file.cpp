// Reading a small regular file whole on Windows: only disk files, never more than the limit.
#include <windows.h>

#include "bounded_file.h"
#include "win32_text.h"

namespace profile {

namespace {

constexpr DWORD kReadChunkSize = 4096;

// Closes the handle on every way out of ReadBoundedFile.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
  }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

FileContent ReadBoundedFile(const std::string& path, std::size_t maxSize) {
  if (path.empty()) {
    return {FileStatus::Missing, {}};
  }
  const std::wstring widePath = WidenUtf8(path);
  // A folder does not open without backup semantics: tell it from a locked file first.
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? FileStatus::Missing : FileStatus::Unreadable, {}};
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return {FileStatus::NotAFile, {}};
  }
  // Others may go on reading and writing it, as they may while the platform's own profile
  // functions read a file.
  const FileHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE) {
    return {FileStatus::Unreadable, {}};
  }
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return {FileStatus::NotAFile, {}};
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) {
    return {FileStatus::Unreadable, {}};
  }
  if (static_cast<unsigned long long>(size.QuadPart) > maxSize) {
    return {FileStatus::TooLarge, {}};
  }
  // The file may grow after the size was read: keep reading to its end, never past the limit.
  FileContent read{FileStatus::Read, {}};
  read.content.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[kReadChunkSize];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) {
      return {FileStatus::Unreadable, {}};
    }
    if (got == 0) {
      break;
    }
    read.content.append(chunk, got);
    if (read.content.size() > maxSize) {
      return {FileStatus::TooLarge, {}};
    }
  }
  return read;
}

}  // namespace profile
