#include "settings.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "bounded_file.h"
#include "profile.h"
#include "settings_keys.h"

namespace {

using namespace settingskeys;

static_assert(kWeightReadSize <= std::tuple_size_v<decltype(TSettings::WeightBuf)>);

// The five keys through the platform's profile functions, one call each, as the platform
// reads them (on Windows GetPrivateProfileIntW and GetPrivateProfileStringW).
void ReadParams(TSettings& settings, const std::string& path) {
  using profile::GetPrivateProfileInt;
  settings.SerialPC = GetPrivateProfileInt(kParamsSection, kSerialPC, kDefaultSerialPC, path);
  settings.SpeedPC = GetPrivateProfileInt(kParamsSection, kSpeedPC, kDefaultSpeedPC, path);
  settings.SerialScale =
      GetPrivateProfileInt(kParamsSection, kSerialScale, kDefaultSerialScale, path);
  settings.Timeout = GetPrivateProfileInt(kParamsSection, kTimeout, kDefaultTimeoutSeconds, path);

  const std::string weight = profile::GetPrivateProfileString(
      kParamsSection, kWeight, kDefaultWeight, kWeightReadSize, path);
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
  const profile::FileContent file = profile::ReadBoundedFile(settings.IniPath);
  ports = file.status == profile::FileStatus::Read ? ReadPortEntries(file.content) : TPortEntries{};
}
