// Where profile files are: the current directory and full paths, by the platform's rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace profile {

// Paths are UTF-8 on Windows too, so that a folder of any name works whatever the ANSI code
// page; the Windows backend hands them to the wide-character functions.

// The current directory of the process as the platform reports it (getcwd, or
// GetCurrentDirectoryW on Windows), as a full path; empty when the platform cannot tell (for
// example when the directory has been removed).
std::string CurrentDirectory();

// Whether path is a full path, one that does not depend on the current directory or drive:
// on POSIX it starts with "/"; on Windows it is a drive, a colon and a separator ("C:\"), or
// a share ("\\server\share"). Both "\" and "/" separate on Windows.
bool IsFullPath(std::string_view path);

// directory, the platform's separator unless directory ends with one, then name.
std::string JoinPath(std::string_view directory, std::string_view name);

// The entries of directory whose names equal name but for ASCII letter case ("MELVIK.INI"
// beside a missing "melvik.ini"), sorted; name itself is not among them. Always empty on
// Windows, whose file names ignore case.
std::vector<std::string> NamesInOtherCase(const std::string& directory, std::string_view name);

}  // namespace profile
