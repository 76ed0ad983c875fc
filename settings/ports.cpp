#include "ports.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "settings_keys.h"

TPortEntries ReadPortEntries(const profile::ProfileFile& file) {
  TPortEntries ports{};
  // The first line of a name wins, also one without a value, which leaves the port unmapped.
  std::array<bool, std::tuple_size_v<TPortEntries>> named{};
  for (const profile::ProfileEntry& entry : file.Entries(settingskeys::kPortsSection)) {
    const std::optional<int> number = serial::ComPortNumber(entry.name);
    if (!number || named[static_cast<std::size_t>(*number)]) {
      continue;
    }
    named[static_cast<std::size_t>(*number)] = true;
    if (entry.hasValue) {
      ports[static_cast<std::size_t>(*number)] = entry.value;
    }
  }
  return ports;
}
