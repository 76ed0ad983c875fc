// Our own reader rather than Debian's inih: its build fixes, at compile time, rules that
// differ from the platform's profile functions: indented lines continue the previous value,
// ';' after white space starts an inline comment, '#' starts a comment, quotes are kept and
// lines are cut at 200 bytes.
#include "profile_scan.h"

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

// Without a zero byte find gives npos, and substr then keeps the whole text.
std::string_view UpToTextEnd(std::string_view text) { return text.substr(0, text.find(kTextEnd)); }

// The item of one trimmed, non-empty line; nothing for a comment.
std::optional<ProfileItem> ItemOf(std::string_view line, int lineNumber, bool inSection) {
  if (line.front() == kCommentStart) {
    return std::nullopt;
  }
  // Tested before inSection, since a section line is what ends the passed-over part at the top of
  // the file.
  if (line.front() == kSectionOpen) {
    const std::size_t close = line.find(kSectionClose);
    if (close == std::string_view::npos) {
      return ProfileItem{ProfileItemKind::PassedOver, line, {}, false, lineNumber};
    }
    // For "[ab] x" close is 3, so two characters from index 1 are taken: "ab".
    return ProfileItem{ProfileItemKind::Section,
                       TrimProfileSpace(line.substr(1, close - 1)),
                       {},
                       false,
                       lineNumber};
  }
  if (!inSection) {
    return ProfileItem{ProfileItemKind::PassedOver, line, {}, false, lineNumber};
  }
  // The first '=' splits, so "a=b=c" is the name "a" with the value "b=c".
  const std::size_t separator = line.find(kNameValueSeparator);
  if (separator == std::string_view::npos) {
    return ProfileItem{ProfileItemKind::Entry, line, {}, false, lineNumber};
  }
  // The order matters: trimming first puts the quotes at the ends where Unquote looks for them,
  // and white space inside the quotes survives because nothing is trimmed afterwards.
  return ProfileItem{ProfileItemKind::Entry, TrimProfileSpace(line.substr(0, separator)),
                     UpToTextEnd(Unquote(TrimProfileSpace(line.substr(separator + 1)))), true,
                     lineNumber};
}

void ScanBytes(std::string_view text, const std::function<bool(const ProfileItem&)>& visit) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  bool inSection = false;
  // The count goes up in the loop header, so blank and comment lines skipped by continue are still
  // numbered.
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find(kLineEnd);
    const std::string_view line = TrimProfileSpace(text.substr(0, end));
    // The last line may lack a line feed; then the rest is removed whole, as end + 1 would wrap to
    // 0 and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) {
      continue;
    }
    const std::optional<ProfileItem> item = ItemOf(line, lineNumber, inSection);
    if (!item) {
      continue;
    }
    // Once set it stays set: a '[' line without ']' does not close the section before it.
    inSection = inSection || item->kind == ProfileItemKind::Section;
    if (!visit(*item)) {
      return;
    }
  }
}

}  // namespace

void ScanProfile(std::string_view text, const std::function<bool(const ProfileItem&)>& visit) {
  // The decoded string lives until the scan is over, because the items handed to visit are views
  // into it.
  if (const std::optional<std::string> unicode = DecodeUtf16Profile(text)) {
    ScanBytes(*unicode, visit);
  } else {
    ScanBytes(text, visit);
  }
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
  // Holds a copy, since the item's views may point into decoded text that is gone when ScanProfile
  // returns.
  std::optional<std::string> found;
  bool inFirstMatch = false;
  ScanProfile(text, [&](const ProfileItem& item) {
    if (item.kind == ProfileItemKind::Section) {
      // Only the first section of the name counts: its end ends the search.
      if (inFirstMatch) return false;
      inFirstMatch = EqualNoCase(item.name, section);
      return true;
    }
    if (!inFirstMatch || item.kind != ProfileItemKind::Entry || !EqualNoCase(item.name, key)) {
      return true;
    }
    // The first line with the key ends the scan even without '=', leaving found empty so that the
    // default applies.
    if (item.hasValue) found = std::string(item.value);
    return false;
  });
  return found;
}

int ProfileIntOrDefault(std::optional<std::string_view> value, int defaultValue) {
  // Only a missing or empty value takes the default; "abc" is parsed and gives 0.
  if (!value || value->empty()) {
    return defaultValue;
  }
  return ParseProfileInt(*value);
}

std::string ProfileTextCut(std::optional<std::string_view> value, std::string_view defaultValue,
                           std::size_t size) {
  // size - 1 would wrap around for 0 and cut nothing.
  if (size == 0) {
    return {};
  }
  // The default ends at a zero byte too. With size 4, "hello" becomes "hel", leaving room for the
  // terminator.
  const std::string_view text = UpToTextEnd(value.value_or(defaultValue));
  return std::string(text.substr(0, size - 1));
}

}  // namespace profile
