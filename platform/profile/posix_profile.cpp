/*
 * Answers a single look-up by reading the file whole and scanning its text up to the wanted key. A
 * file that cannot be read counts as one without the key, so the caller gets the default.
 */
#include "bounded_file.h"
#include "profile.h"
#include "profile_scan.h"

namespace profile {

// One walk through the file per call, keeping nothing of it but the value.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path) {
  const FileContent file = ReadBoundedFile(path);
  if (file.status != FileStatus::Read) {
    return defaultValue;
  }
  return ProfileIntOrDefault(FindProfileValue(file.content, section, key), defaultValue);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& path) {
  const FileContent file = ReadBoundedFile(path);
  if (file.status != FileStatus::Read) {
    // The default goes through the same cut, so the size limit holds here too.
    return ProfileTextCut(std::nullopt, defaultValue, size);
  }
  // The found string is a temporary that outlives the call, so the view taken of it stays valid.
  return ProfileTextCut(FindProfileValue(file.content, section, key), defaultValue, size);
}

}  // namespace profile
