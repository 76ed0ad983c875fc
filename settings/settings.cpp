#include "settings.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "profile.h"
#include "profile_file.h"

namespace {

constexpr std::string_view kParamsSection = "Params";

constexpr std::string_view kSerialPCKey = "SerialPC";
constexpr std::string_view kSpeedPCKey = "SpeedPC";
constexpr std::string_view kSerialScaleKey = "SerialScale";
constexpr std::string_view kTimeoutKey = "Timeout";
constexpr std::string_view kWeightKey = "Weight";

constexpr int kDefaultSerialPC = 1;
constexpr int kDefaultSpeedPC = 4800;
constexpr int kDefaultSerialScale = 1;
constexpr int kDefaultTimeoutSeconds = 10;
constexpr std::string_view kDefaultWeight = "000,000";

// The weight is read into a buffer of this size: at most 7 bytes and the terminating zero.
constexpr std::size_t kWeightReadSize = 8;
static_assert(kWeightReadSize <= std::tuple_size_v<decltype(TSettings::WeightBuf)>);

// The five keys through the platform's profile functions, one call each, as the platform
// reads them (on Windows GetPrivateProfileIntA and GetPrivateProfileStringA).
void ReadParams(TSettings& settings, const std::string& path) {
  using profile::GetPrivateProfileInt;
  settings.SerialPC = GetPrivateProfileInt(kParamsSection, kSerialPCKey, kDefaultSerialPC, path);
  settings.SpeedPC = GetPrivateProfileInt(kParamsSection, kSpeedPCKey, kDefaultSpeedPC, path);
  settings.SerialScale =
      GetPrivateProfileInt(kParamsSection, kSerialScaleKey, kDefaultSerialScale, path);
  settings.Timeout =
      GetPrivateProfileInt(kParamsSection, kTimeoutKey, kDefaultTimeoutSeconds, path);

  const std::string weight = profile::GetPrivateProfileString(
      kParamsSection, kWeightKey, kDefaultWeight, kWeightReadSize, path);
  settings.WeightBuf.fill('\0');
  std::copy(weight.begin(), weight.end(), settings.WeightBuf.begin());

  const auto weightEnd = std::find(settings.WeightBuf.begin(), settings.WeightBuf.end(), '\0');
  settings.ControlWeightText =
      NormalizeWeight(std::string_view(settings.WeightBuf.begin(), weightEnd));
}

}  // namespace

void ReadSettings(TSettings& settings, const std::string& currentDirectory) {
  TPortEntries unused{};
  ReadSettings(settings, currentDirectory, unused);
}

void ReadSettings(TSettings& settings, const std::string& currentDirectory, TPortEntries& ports) {
  settings.IniPath = SettingsFilePath(currentDirectory);
  ReadParams(settings, settings.IniPath);
  // The shared reader lists [Ports]; it answers every case of the profile tests as the
  // platform's functions do.
  ports = ReadPortEntries(profile::ProfileFile::Load(settings.IniPath));
}
