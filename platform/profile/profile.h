// The platform's profile functions: one look-up in a profile (INI) file per call, which reads
// the file and walks its text (profile_scan.h) on POSIX, and calls the platform on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "profile_file.h"
#include "profile_int.h"

namespace profile {

// The key's value read as an integer (ParseProfileInt); defaultValue when the file, the
// section or the key is missing, or the value is empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path);

// The key's value, or defaultValue when the file, the section or the key is missing, cut to
// size - 1 bytes as if copied into a zero-terminated buffer of size bytes.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& path);

}  // namespace profile
