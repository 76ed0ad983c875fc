#include <windows.h>

#include <array>

#include "ini_reader.h"

namespace packagetest {

namespace {
// Longer than every value of the example, so a cut value shows as a wrong one.
constexpr std::size_t kValueRoom = 256;
}  // namespace

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::string& path) {
  return static_cast<int>(::GetPrivateProfileIntA(
      std::string(section).c_str(), std::string(key).c_str(), defaultValue, path.c_str()));
}

std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view defaultValue, const std::string& path) {
  std::array<char, kValueRoom> value{};
  const DWORD length = ::GetPrivateProfileStringA(
      std::string(section).c_str(), std::string(key).c_str(), std::string(defaultValue).c_str(),
      value.data(), static_cast<DWORD>(value.size()), path.c_str());
  return std::string(value.data(), length);
}

}  // namespace packagetest
