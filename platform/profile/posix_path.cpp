#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "profile_path.h"

namespace profile {

namespace {

constexpr char kPathSeparator = '/';

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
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

}  // namespace profile
