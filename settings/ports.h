// The section "Ports" of the settings file: device paths for the COM port names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "com_port.h"

// Indexed by port number: entry n holds the value of key "COMn" (n = 1..9) when the key is
// present. Entry 0 stays empty. Values are kept exactly as read, empty or relative ones too:
// the serial layer refuses to open what is not an absolute device path, so a mistyped entry
// fails to open instead of falling back to another port.
using TPortEntries = std::array<std::optional<std::string>, serial::kLastComPort + 1>;

// Keys are COM names as serial::ComPortNumber reads them: without letter case ("com3" is
// "COM3"), one digit 1..9; other keys ("COM0", "COM10", "COM1x") are ignored. The first of
// repeated keys wins, also a key line without '=', which leaves its port unmapped.
// The file's text is walked through once; nothing but the nine values is kept.
TPortEntries ReadPortEntries(std::string_view fileText);
