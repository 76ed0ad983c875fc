#include "settings_path.h"

#include <string_view>

#include "profile_path.h"

std::string CurrentDirectory() { return profile::CurrentDirectory(); }

std::string SettingsFilePath(const std::string& currentDirectory) {
  if (!profile::IsFullPath(currentDirectory)) {
    return {};
  }
  return profile::JoinPath(currentDirectory, kSettingsFileName);
}
