#include "settings.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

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

void ReadParams(TSettings& settings, const profile::ProfileFile& file) {
  settings.SerialPC = file.GetInt(kParamsSection, kSerialPCKey, kDefaultSerialPC);
  settings.SpeedPC = file.GetInt(kParamsSection, kSpeedPCKey, kDefaultSpeedPC);
  settings.SerialScale = file.GetInt(kParamsSection, kSerialScaleKey, kDefaultSerialScale);
  settings.Timeout = file.GetInt(kParamsSection, kTimeoutKey, kDefaultTimeoutSeconds);

  const std::string weight =
      file.GetString(kParamsSection, kWeightKey, kDefaultWeight, kWeightReadSize);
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
  const profile::ProfileFile file = profile::ProfileFile::Load(settings.IniPath);
  ReadParams(settings, file);
  ports = ReadPortEntries(file);
}
