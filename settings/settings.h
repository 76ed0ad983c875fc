// The start values of both tests, read once from the settings file "melvik.ini".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ports.h"
#include "settings_path.h"
#include "weight.h"

// A group of fields of the link test window; all zero or empty before the first reading.
struct TSettings {
  std::string IniPath;
  std::int32_t SerialPC = 0;         // link test port, 1..8 for "Com1".."Com8"
  std::int32_t SpeedPC = 0;          // link test line speed in bit/s
  std::int32_t SerialScale = 0;      // scale test port, 1..9 for "COM1".."COM9"
  std::int32_t Timeout = 0;          // scale test watchdog time in seconds
  std::array<char, 32> WeightBuf{};  // the key "Weight" as read: at most 7 bytes and a zero
  std::string ControlWeightText;     // WeightBuf after NormalizeWeight
};

// Reads section "Params" of the settings file in currentDirectory into settings: IniPath,
// SerialPC (default 1), SpeedPC (4800), SerialScale (1), Timeout (10), WeightBuf (the first
// 7 bytes of "Weight", default "000,000") and ControlWeightText. Any key, section or file that
// is missing or unusable gives the defaults, silently; numbers are taken as read, whatever
// their range. Selecting the values in the windows is left to the window code.
void ReadSettings(TSettings& settings, const std::string& currentDirectory);

// The same, and in the same reading of the file the section "Ports" into ports, for the
// serial layer's port map.
void ReadSettings(TSettings& settings, const std::string& currentDirectory, TPortEntries& ports);
