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

std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t maxSize) {
  if (path.empty()) {
    return std::nullopt;
  }
  // Others may go on reading and writing it, as they may while the platform's own profile
  // functions read a file.
  const FileHandle file(CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.Get() == INVALID_HANDLE_VALUE || GetFileType(file.Get()) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxSize) {
    return std::nullopt;
  }
  // The file may grow after the size was read: keep reading to its end, never past the limit.
  std::string content;
  content.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[kReadChunkSize];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) {
      return std::nullopt;
    }
    if (got == 0) {
      break;
    }
    content.append(chunk, got);
    if (content.size() > maxSize) {
      return std::nullopt;
    }
  }
  return content;
}

}  // namespace profile
