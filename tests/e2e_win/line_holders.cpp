/*
 * Finds out from Linux's /proc whether another process has a device open: each numeric folder is a
 * process, and the entries of its fd folder are symbolic links to its open files. WaitUntilHeld
 * repeats that scan until it finds a holder or time runs out.
 */
#include "line_holders.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <thread>

namespace e2e {

namespace {

constexpr auto kLookAgain = std::chrono::milliseconds{50};

bool IsProcessFolder(std::string_view name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool HeldByAnotherProcess(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The fd links name the resolved file, so a path that is itself a link must be resolved before
  // comparing.
  const fs::path device = fs::canonical(path, error);
  if (error) {
    return false;
  }
  const std::string self = std::to_string(::getpid());
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename().string();
    if (!IsProcessFolder(pid) || pid == self) {
      continue;
    }
    std::error_code unreadable;  // another user's process, or one that just ended
    for (const fs::directory_entry& fd :
         fs::directory_iterator(process.path() / "fd", unreadable)) {
      std::error_code gone;
      // A failed read gives an empty path, which never equals device.
      if (fs::read_symlink(fd.path(), gone) == device) {
        return true;
      }
    }
  }
  return false;
}

bool WaitUntilHeld(const std::string& path, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The scan comes before the clock, so even a limit of zero looks once.
  while (!HeldByAnotherProcess(path)) {  // bounded by the deadline
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kLookAgain);
  }
  return true;
}

}  // namespace e2e
