#include "ports.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "profile_scan.h"
#include "profile_text.h"
#include "settings_keys.h"

TPortEntries ReadPortEntries(std::string_view fileText) {
  TPortEntries ports{};
  // The first line of a name wins, also one without a value, which leaves the port unmapped.
  std::array<bool, std::tuple_size_v<TPortEntries>> named{};
  bool inFirstPorts = false;
  profile::ScanProfile(fileText, [&](const profile::ProfileItem& item) {
    if (item.kind == profile::ProfileItemKind::Section) {
      // Only the first section of the name counts.
      if (inFirstPorts) return false;
      inFirstPorts = profile::EqualNoCase(item.name, settingskeys::kPortsSection);
      return true;
    }
    if (!inFirstPorts || item.kind != profile::ProfileItemKind::Entry) return true;
    const std::optional<int> number = serial::ComPortNumber(item.name);
    if (!number || named[static_cast<std::size_t>(*number)]) return true;
    named[static_cast<std::size_t>(*number)] = true;
    if (item.hasValue) ports[static_cast<std::size_t>(*number)] = std::string(item.value);
    return true;
  });
  return ports;
}
