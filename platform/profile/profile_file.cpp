/*
 * Stores the items that ScanProfile yields as sections with their entries, then answers look-ups
 * from that store. Find and Entries both go through FindSection, so they agree on which section
 * counts. GetInt and GetString pass the result of Find to the helpers that the one-time look-ups
 * use as well.
 */
#include "profile_file.h"

#include "bounded_file.h"
#include "profile_scan.h"
#include "profile_text.h"

namespace profile {

ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile file;
  ScanProfile(text, [&file](const ProfileItem& item) {
    switch (item.kind) {
      case ProfileItemKind::Section:
        // A repeated section name gets an element of its own; look-ups stop at the first, so its
        // entries are never merged.
        file.sections_.push_back({std::string(item.name), {}});
        break;
      case ProfileItemKind::Entry:
        // back() is valid because the scan yields an Entry only after a Section.
        file.sections_.back().entries.push_back(
            {std::string(item.name), std::string(item.value), item.hasValue});
        break;
      case ProfileItemKind::PassedOver:
        break;
    }
    return true;
  });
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
      // A name without '=' ends the search here, hiding later pairs of that name. The returned
      // view points into the stored entry and must not outlive this object.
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
  return ProfileIntOrDefault(Find(section, key), defaultValue);
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, std::size_t size) const {
  return ProfileTextCut(Find(section, key), defaultValue, size);
}

}  // namespace profile
