// The section "Ports" of the settings file: device paths for the COM port names.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "profile_file.h"

constexpr int kFirstPortsEntry = 1;
constexpr int kLastPortsEntry = 9;

// Indexed by port number: entry n holds the value of key "COMn" (n = 1..9) when the key is
// present. Entry 0 stays empty. Values are kept exactly as read, empty or relative ones too:
// the serial layer refuses to open what is not an absolute device path, so a mistyped entry
// fails to open instead of falling back to another port.
using TPortEntries = std::array<std::optional<std::string>, kLastPortsEntry + 1>;

// Keys match without letter case ("com3" is "COM3"); the first of repeated keys wins, also a
// key line without '=', which leaves its port unmapped; other keys ("COM0", "COM10", "COM1x")
// are ignored.
TPortEntries ReadPortEntries(const profile::ProfileFile& file);
