#include "ports.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "profile_text.h"

namespace {

constexpr std::string_view kPortsSection = "Ports";
constexpr std::string_view kComPrefix = "COM";

// The port number of a key "COMn" with one digit n in 1..9, or 0 for any other key.
int PortNumberOfKey(std::string_view key) {
  if (key.size() != kComPrefix.size() + 1 ||
      !profile::EqualNoCase(key.substr(0, kComPrefix.size()), kComPrefix)) {
    return 0;
  }
  const int number = key.back() - '0';
  return (number >= kFirstPortsEntry && number <= kLastPortsEntry) ? number : 0;
}

}  // namespace

TPortEntries ReadPortEntries(const profile::ProfileFile& file) {
  TPortEntries ports{};
  // The first line of a name wins, also one without a value, which leaves the port unmapped.
  std::array<bool, std::tuple_size_v<TPortEntries>> named{};
  for (const profile::ProfileEntry& entry : file.Entries(kPortsSection)) {
    const auto number = static_cast<std::size_t>(PortNumberOfKey(entry.name));
    if (number == 0 || named[number]) {
      continue;
    }
    named[number] = true;
    if (entry.hasValue) {
      ports[number] = entry.value;
    }
  }
  return ports;
}
