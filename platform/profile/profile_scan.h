// The grammar of profile text, one line at a time, keeping nothing: ProfileFile stores what it
// yields, and the look-ups that read a file once walk through it, so that a large file costs
// its own size in memory and no more.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

enum class ProfileItemKind : std::uint8_t {
  Section,     // "[name]"
  Entry,       // "name=value", or a name without '='
  PassedOver,  // a line before the first section, or a '[' line without ']'
};

// Views into the text being scanned, valid during the visit only.
struct ProfileItem {
  ProfileItemKind kind = ProfileItemKind::PassedOver;
  std::string_view name;   // the section, the entry's name, or the whole passed-over line
  std::string_view value;  // the entry's value: trimmed, one pair of quotes and what follows a
                           // zero byte removed
  bool hasValue = false;   // an entry with '='
  int line = 0;            // counted from 1
};

// Calls visit for each item of the text in file order, until visit returns false. Comment
// and blank lines are no items. The rules are those of ProfileFile (profile_file.h), the
// reading of a UTF-16 file among them.
void ScanProfile(std::string_view text, const std::function<bool(const ProfileItem&)>& visit);

// The value of key in the first section named section (both without letter case), as
// ProfileFile::Find gives it: nullopt when the section or the key is missing or the key's
// first line has no '='.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// What GetInt and GetString make of a value found or not, the same for every reader.
int ProfileIntOrDefault(std::optional<std::string_view> value, int defaultValue);
std::string ProfileTextCut(std::optional<std::string_view> value, std::string_view defaultValue,
                           std::size_t size);

}  // namespace profile
