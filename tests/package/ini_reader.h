// The profile functions that read the Windows example settings: the system's own on Windows
// (GetPrivateProfileIntA/StringA), the tool's reader on Linux.
#pragma once

#include <string>
#include <string_view>

namespace packagetest {

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::string& path);
std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, const std::string& path);

}  // namespace packagetest
