#include <windows.h>

#include <string>

#include "profile_path.h"
#include "win32_text.h"

namespace profile {

namespace {

constexpr char kPathSeparator = '\\';
constexpr char kOtherSeparator = '/';
constexpr char kDriveSeparator = ':';
// Folders deeper than MAX_PATH exist; GetCurrentDirectoryW says how much room it needs.
constexpr int kCurrentDirectoryAttempts = 3;

bool IsSeparator(char c) { return c == kPathSeparator || c == kOtherSeparator; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string CurrentDirectory() {
  // The wide form: the ANSI one gives "?" for every letter of a folder name ("Касса") that
  // the ANSI code page lacks.
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < kCurrentDirectoryAttempts; ++attempt) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      const std::string utf8 = NarrowToUtf8(path);
      return IsFullPath(utf8) ? utf8 : std::string{};
    }
    path.assign(length, L'\0');  // the room needed, its zero included
  }
  return {};
}

bool IsFullPath(std::string_view path) {
  constexpr std::size_t kDrivePrefixLength = 3;  // "C:\"
  if (path.size() >= kDrivePrefixLength && IsDriveLetter(path[0]) && path[1] == kDriveSeparator &&
      IsSeparator(path[2])) {
    return true;
  }
  // "\\server\share\..." and the device namespace "\\?\C:\...": two separators and a name.
  constexpr std::size_t kSharePrefixLength = 3;
  return path.size() >= kSharePrefixLength && IsSeparator(path[0]) && IsSeparator(path[1]) &&
         !IsSeparator(path[2]);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || !IsSeparator(path.back())) {
    path.push_back(kPathSeparator);
  }
  path.append(name);
  return path;
}

std::vector<std::string> NamesInOtherCase(const std::string&, std::string_view) { return {}; }

}  // namespace profile
