#include "ini_reader.h"
#include "profile.h"

namespace packagetest {

namespace {
// Longer than every value of the example, so a cut value shows as a wrong one.
constexpr std::size_t kValueRoom = 256;
}  // namespace

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::string& path) {
  return profile::GetPrivateProfileInt(section, key, defaultValue, path);
}

std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, const std::string& path) {
  return profile::GetPrivateProfileString(section, key, defaultValue, kValueRoom, path);
}

}  // namespace packagetest
