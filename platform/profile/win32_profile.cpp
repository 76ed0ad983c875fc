// The profile functions on Windows: the platform's own, given the file's full path.
#include <windows.h>
// <windows.h> maps these names to its A or W functions; here they name the layer's own.
#undef GetPrivateProfileInt
#undef GetPrivateProfileString

#include <string>
#include <vector>

#include "bounded_file.h"
#include "profile.h"
#include "profile_path.h"

namespace profile {

namespace {

// The platform's functions read any file whole and take a name without a folder to be one in
// the Windows folder. Only a regular file of at most kMaxProfileFileSize bytes, given with
// its full path, is handed to them; anything else is a missing file, as on POSIX.
bool IsReadableProfile(const std::string& path) {
  if (!IsFullPath(path)) {
    return false;
  }
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes) ||
      (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return false;
  }
  const unsigned long long size =
      (static_cast<unsigned long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  return size <= kMaxProfileFileSize;
}

}  // namespace

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
  if (!IsReadableProfile(path)) {
    return defaultValue;
  }
  // UINT on Windows; the value is the same 32 bits as int.
  return static_cast<int>(GetPrivateProfileIntA(
      std::string(section).c_str(), std::string(key).c_str(), defaultValue, path.c_str()));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& path) {
  if (size == 0) {
    return {};
  }
  const std::string fallback = std::string(defaultValue);
  if (!IsReadableProfile(path)) {
    // Cut as the platform cuts a default it copies.
    return std::string(std::string_view(fallback.c_str()).substr(0, size - 1));
  }
  const DWORD capacity = static_cast<DWORD>(std::min<std::size_t>(size, kMaxProfileFileSize));
  std::vector<char> buffer(capacity, '\0');
  const DWORD length =
      GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                               fallback.c_str(), buffer.data(), capacity, path.c_str());
  return std::string(buffer.data(), std::min<DWORD>(length, capacity - 1));
}

}  // namespace profile
