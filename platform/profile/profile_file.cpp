// Our own reader rather than Debian's inih: its build fixes, at compile time, rules that
// differ from the platform's profile functions: indented lines continue the previous value,
// ';' after white space starts an inline comment, '#' starts a comment, quotes are kept and
// lines are cut at 200 bytes.
#include "profile_file.h"

#include "bounded_file.h"
#include "profile_int.h"
#include "profile_text.h"
#include "profile_unicode.h"

namespace profile {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kLineEnd = '\n';
constexpr char kCommentStart = ';';
constexpr char kSectionOpen = '[';
constexpr char kSectionClose = ']';
constexpr char kNameValueSeparator = '=';
constexpr char kTextEnd = '\0';

std::string_view UpToTextEnd(std::string_view text) { return text.substr(0, text.find(kTextEnd)); }

}  // namespace

// Adds one trimmed, non-empty line, number lineNumber, to what has been read so far.
void ProfileFile::ParseLine(std::string_view line, int lineNumber) {
  if (line.front() == kCommentStart) {
    return;
  }
  if (line.front() == kSectionOpen) {
    const std::size_t close = line.find(kSectionClose);
    if (close != std::string_view::npos) {
      sections_.push_back(
          {std::string(TrimProfileSpace(line.substr(1, close - 1))), {}, lineNumber});
    } else {
      passedOver_.push_back({std::string(line), lineNumber});
    }
    return;
  }
  if (sections_.empty()) {
    passedOver_.push_back({std::string(line), lineNumber});
    return;
  }
  const std::size_t separator = line.find(kNameValueSeparator);
  if (separator == std::string_view::npos) {
    sections_.back().entries.push_back({std::string(line), {}, false, lineNumber});
    return;
  }
  const std::string_view name = TrimProfileSpace(line.substr(0, separator));
  const std::string_view value = UpToTextEnd(Unquote(TrimProfileSpace(line.substr(separator + 1))));
  sections_.back().entries.push_back({std::string(name), std::string(value), true, lineNumber});
}

ProfileFile ProfileFile::Parse(std::string_view text) {
  if (const std::optional<std::string> unicode = DecodeUtf16Profile(text)) {
    return ParseBytes(*unicode);
  }
  return ParseBytes(text);
}

ProfileFile ProfileFile::ParseBytes(std::string_view text) {
  ProfileFile file;
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find(kLineEnd);
    const std::string_view line = TrimProfileSpace(text.substr(0, end));
    if (!line.empty()) {
      file.ParseLine(line, lineNumber);
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return file;
}

ProfileFile ProfileFile::Load(const std::string& path) {
  const FileContent file = ReadBoundedFile(path);
  return file.status == FileStatus::Read ? Parse(file.content) : ProfileFile{};
}

const ProfileSection* ProfileFile::FindSection(std::string_view section) const {
  for (const ProfileSection& candidate : sections_) {
    if (EqualNoCase(candidate.name, section)) {
      return &candidate;
    }
  }
  return nullptr;
}

std::optional<std::string_view> ProfileFile::Find(std::string_view section,
                                                  std::string_view key) const {
  for (const ProfileEntry& entry : Entries(section)) {
    if (EqualNoCase(entry.name, key)) {
      return entry.hasValue ? std::optional<std::string_view>(entry.value) : std::nullopt;
    }
  }
  return std::nullopt;
}

std::span<const ProfileEntry> ProfileFile::Entries(std::string_view section) const {
  if (const ProfileSection* found = FindSection(section)) {
    return found->entries;
  }
  return {};
}

int ProfileFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string_view> value = Find(section, key);
  if (!value || value->empty()) {
    return defaultValue;
  }
  return ParseProfileInt(*value);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, std::size_t size) const {
  if (size == 0) {
    return {};
  }
  const std::string_view text = UpToTextEnd(Find(section, key).value_or(defaultValue));
  return std::string(text.substr(0, size - 1));
}

}  // namespace profile
