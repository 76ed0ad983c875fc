// A profile (INI) file parsed once, answering many look-ups with the platform's rules. It
// keeps every entry: for files that may be large, ScanProfile and FindProfileValue
// (profile_scan.h) walk the text instead.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

struct ProfileEntry {
  std::string name;
  std::string value;
  bool hasValue = true;  // false for a line that is a name without '='
};

struct ProfileSection {
  std::string name;
  std::vector<ProfileEntry> entries;  // in file order, repeated names included
};

// Rules: a file that begins with a UTF-16 byte order mark is read as UTF-16, its text in
// Windows-1251 (DecodeUtf16Profile); a UTF-8 byte order mark at the start is skipped; lines end at
// LF, and a CR before it is white space. Leading and trailing white space of every line, name and
// value is dropped. A line starting with ';' is a comment. "[name]" opens a section, text after ']'
// is ignored, and a '[' line without ']' is ignored. "name=value" splits at the first '='; a line
// without
// '=' is a name without a value, which answers a look-up with its default and hides later
// pairs of that name, as the platform's functions do. Lines before the first section are
// ignored. There are no inline comments (';' in a
// value is part of it) and no continuation lines. One pair of matching quotes around a value
// is removed. A value ends at a zero byte, as callers see zero-terminated text; otherwise
// values are raw bytes (no code page conversion). Names compare without ASCII case; the first
// matching section and the first matching key in it win.
class ProfileFile {
 public:
  // An empty profile: every look-up misses.
  ProfileFile() = default;

  static ProfileFile Parse(std::string_view text);
  // A file that ReadBoundedFile does not read (missing, unreadable, not a regular file or
  // larger than kMaxProfileFileSize) loads as an empty profile.
  static ProfileFile Load(const std::string& path);

  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // The entries of the first matching section, in file order, names without a value
  // included; empty when there is none.
  std::span<const ProfileEntry> Entries(std::string_view section) const;

  // The value read as an integer (see ParseProfileInt); defaultValue when the key is
  // missing or its value is empty.
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
  // The value, or defaultValue when the key is missing, cut to size - 1 bytes as if copied
  // into a zero-terminated buffer of size bytes (size 0 gives an empty text).
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t size) const;

 private:
  const ProfileSection* FindSection(std::string_view section) const;

  std::vector<ProfileSection> sections_;
};

}  // namespace profile
