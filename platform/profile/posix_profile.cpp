/*
 * Answers each look-up by parsing the whole file again into a temporary ProfileFile, so nothing is
 * cached between calls.
 */
#include "profile.h"

namespace profile {

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
  return ProfileFile::Load(path).GetInt(section, key, defaultValue);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& path) {
  // GetString returns its own copy, which outlives the temporary.
  return ProfileFile::Load(path).GetString(section, key, defaultValue, size);
}

}  // namespace profile
