// Where the settings file is: "melvik.ini" in the current directory of the process.
#pragma once

#include <string>
#include <string_view>

constexpr std::string_view kSettingsFileName = "melvik.ini";

// The current directory as an absolute path; empty when the system cannot tell it (for
// example when the directory has been removed).
std::string CurrentDirectory();

// currentDirectory followed by the platform's separator and "melvik.ini". A current directory
// that is empty or not a full path (profile::IsFullPath) is unknown, and so is the settings
// file: the result is empty and reading it gives the defaults. A relative "melvik.ini" would
// be resolved against whatever directory is current then, and the root folder is not the
// current directory either.
std::string SettingsFilePath(const std::string& currentDirectory);
