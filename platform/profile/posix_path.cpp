#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "profile_path.h"
#include "profile_text.h"

namespace profile {

namespace {

constexpr char kPathSeparator = '/';

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

}  // namespace

std::string CurrentDirectory() {
  // With no buffer, glibc allocates one as long as the path needs. A removed directory is
  // reported as "(unreachable)/...", which is not a full path.
  const std::unique_ptr<char, FreeDeleter> path(::getcwd(nullptr, 0));
  if (!path || !IsFullPath(path.get())) {
    return {};
  }
  return path.get();
}

bool IsFullPath(std::string_view path) { return !path.empty() && path.front() == kPathSeparator; }

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != kPathSeparator) {
    path.push_back(kPathSeparator);
  }
  path.append(name);
  return path;
}

std::vector<std::string> NamesInOtherCase(const std::string& directory, std::string_view name) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, DirectoryCloser> entries(::opendir(directory.c_str()));
  if (!entries) {
    return names;
  }
  // readdir ends at the directory's last entry; it does not wait.
  while (const dirent* entry = ::readdir(entries.get())) {
    const std::string_view candidate(entry->d_name);
    if (candidate != name && EqualNoCase(candidate, name)) {
      names.emplace_back(candidate);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace profile
