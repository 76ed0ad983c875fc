#include "settings_path.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

constexpr std::string_view kSettingsFileName = "melvik.ini";
constexpr char kPathSeparator = '/';

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

std::string CurrentDirectory() {
  // With no buffer, glibc allocates one as long as the path needs.
  const std::unique_ptr<char, FreeDeleter> path(::getcwd(nullptr, 0));
  if (!path || path.get()[0] != kPathSeparator) {
    return {};
  }
  return path.get();
}

std::string SettingsFilePath(const std::string& currentDirectory) {
  if (currentDirectory.empty() || currentDirectory.front() != kPathSeparator) {
    return {};
  }
  std::string path = currentDirectory;
  if (path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  path.append(kSettingsFileName);
  return path;
}
