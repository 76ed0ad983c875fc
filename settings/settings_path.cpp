#include "settings_path.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kSettingsFileName = "melvik.ini";

}  // namespace

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  if (error || !path.is_absolute()) {
    return {};
  }
  return path.string();
}

std::string SettingsFilePath(const std::string& currentDirectory) {
  // An absolute path has the platform's root: "/" on POSIX, a drive and "\" on Windows.
  const std::filesystem::path directory(currentDirectory);
  if (currentDirectory.empty() || !directory.is_absolute()) {
    return {};
  }
  return (directory / kSettingsFileName).string();
}
