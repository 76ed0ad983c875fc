// The profile functions on Windows: the platform's own, given the file's full path. The wide
// forms take the path, so that a folder of any name works under any ANSI code page; the value
// comes back in the ANSI code page, as the ANSI forms give it.
#include <windows.h>
// <windows.h> maps these names to its A or W functions; here they name the layer's own.
#undef GetPrivateProfileInt
#undef GetPrivateProfileString

#include <algorithm>
#include <string>
#include <vector>

#include "bounded_file.h"
#include "profile.h"
#include "profile_path.h"
#include "win32_text.h"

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
  if (!GetFileAttributesExW(WidenUtf8(path).c_str(), GetFileExInfoStandard, &attributes) ||
      (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    return false;
  }
  const unsigned long long size =
      (static_cast<unsigned long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  return size <= kMaxProfileFileSize;
}

// Cut as the platform cuts a text it copies into a buffer of size bytes.
std::string CutToSize(std::string_view text, std::size_t size) {
  return std::string(text.substr(0, std::min(text.find('\0'), size - 1)));
}

}  // namespace

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
  if (!IsReadableProfile(path)) {
    return defaultValue;
  }
  // UINT on Windows; the value is the same 32 bits as int.
  return static_cast<int>(GetPrivateProfileIntW(WidenAnsi(section).c_str(), WidenAnsi(key).c_str(),
                                                defaultValue, WidenUtf8(path).c_str()));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& path) {
  if (size == 0) {
    return {};
  }
  if (!IsReadableProfile(path)) {
    return CutToSize(defaultValue, size);
  }
  const DWORD capacity = static_cast<DWORD>(std::min<std::size_t>(size, kMaxProfileFileSize));
  std::vector<wchar_t> buffer(capacity, L'\0');
  const DWORD length = GetPrivateProfileStringW(WidenAnsi(section).c_str(), WidenAnsi(key).c_str(),
                                                WidenAnsi(CutToSize(defaultValue, size)).c_str(),
                                                buffer.data(), capacity, WidenUtf8(path).c_str());
  const std::wstring_view value(buffer.data(), std::min<DWORD>(length, capacity - 1));
  return CutToSize(NarrowToAnsi(value), size);
}

}  // namespace profile
