#include "ports.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view kPortsSection = "Ports";

}  // namespace

TPortEntries ReadPortEntries(const profile::ProfileFile& file) {
  TPortEntries ports{};
  for (const profile::ProfileEntry& entry : file.Entries(kPortsSection)) {
    const std::optional<int> number = serial::ComPortNumber(entry.name);
    if (!number) {
      continue;
    }
    std::optional<std::string>& port = ports[static_cast<std::size_t>(*number)];
    if (!port) {
      port = entry.value;
    }
  }
  return ports;
}
