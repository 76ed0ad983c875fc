#include "settings_notes.h"

#include <algorithm>
#include <optional>

#include "com_port.h"
#include "profile_file.h"
#include "profile_int.h"
#include "profile_text.h"
#include "settings_keys.h"
#include "weight.h"

namespace {

using namespace settingskeys;
using profile::EqualNoCase;

constexpr char kSectionOpen = '[';
// The text that the buffer of the reading holds at most.
constexpr std::size_t kWeightReadLength = kWeightReadSize - 1;

struct NumberKey {
  std::string_view name;
  std::int32_t defaultValue;
};

constexpr NumberKey kNumberKeys[] = {{kSerialPC, kDefaultSerialPC},
                                     {kSpeedPC, kDefaultSpeedPC},
                                     {kSerialScale, kDefaultSerialScale},
                                     {kTimeout, kDefaultTimeoutSeconds}};

const NumberKey* FindNumberKey(std::string_view name) {
  for (const NumberKey& key : kNumberKeys) {
    if (EqualNoCase(key.name, name)) return &key;
  }
  return nullptr;
}

// How a number as read is taken by the windows, when not as written.
std::optional<TSettingsIssue> RangeIssue(std::string_view key, std::int32_t number,
                                         const TSettingsLimits& limits) {
  if (EqualNoCase(key, kSerialPC)) {
    if (number <= 0) return TSettingsIssue::LinkPortNotSelected;
    if (number > limits.linkPorts) return TSettingsIssue::LinkPortPastLast;
  } else if (EqualNoCase(key, kSpeedPC)) {
    if (std::find(limits.speeds.begin(), limits.speeds.end(), number) == limits.speeds.end()) {
      return TSettingsIssue::SpeedNotListed;
    }
  } else if (EqualNoCase(key, kSerialScale)) {
    if (number <= 0 || number > limits.scalePorts) return TSettingsIssue::ScalePortNotSelected;
  } else if (EqualNoCase(key, kTimeout)) {
    if (number <= 0) return TSettingsIssue::WatchdogNeverFires;
  }
  return std::nullopt;
}

std::optional<TSettingsIssue> WeightIssue(std::string_view value) {
  const std::string_view read = value.substr(0, kWeightReadLength);
  if (WeightIsReplaced(read)) return TSettingsIssue::WeightReplaced;
  if (value.size() > kWeightReadLength) return TSettingsIssue::WeightCut;
  return std::nullopt;
}

TSettingsNote EntryNote(TSettingsIssue issue, const profile::ProfileEntry& entry) {
  return TSettingsNote{issue, entry.line, entry.name, entry.value, 0, 0};
}

// A key of [Params] that the reading uses: what it takes from this line, when not as written.
std::optional<TSettingsNote> ParamsValueNote(const profile::ProfileEntry& entry,
                                             const TSettingsLimits& limits) {
  const NumberKey* number = FindNumberKey(entry.name);
  if (!entry.hasValue) {
    TSettingsNote note = EntryNote(TSettingsIssue::KeyWithoutValue, entry);
    if (number != nullptr) note.taken = number->defaultValue;
    return note;
  }
  if (number == nullptr) {
    if (const auto issue = WeightIssue(entry.value)) return EntryNote(*issue, entry);
    return std::nullopt;
  }
  if (entry.value.empty()) {
    TSettingsNote note = EntryNote(TSettingsIssue::EmptyValue, entry);
    note.taken = number->defaultValue;
    return note;
  }
  const std::int32_t read = profile::ParseProfileInt(entry.value);
  if (const auto issue = RangeIssue(entry.name, read, limits)) {
    TSettingsNote note = EntryNote(*issue, entry);
    note.taken = read;
    return note;
  }
  return std::nullopt;
}

bool IsParamsKey(std::string_view name) {
  return FindNumberKey(name) != nullptr || EqualNoCase(name, kWeight);
}

bool IsPortsKey(std::string_view name) { return serial::ComPortNumber(name).has_value(); }

// The entries of the section that counts: unknown and repeated keys, and the values taken
// otherwise than written.
void CheckSection(const profile::ProfileSection& section, bool params,
                  const TSettingsLimits& limits, std::vector<TSettingsNote>& notes) {
  for (auto entry = section.entries.begin(); entry != section.entries.end(); ++entry) {
    if (!(params ? IsParamsKey(entry->name) : IsPortsKey(entry->name))) {
      notes.push_back(EntryNote(TSettingsIssue::UnknownKey, *entry));
      continue;
    }
    const auto first = std::find_if(section.entries.begin(), entry, [&](const auto& earlier) {
      return EqualNoCase(earlier.name, entry->name);
    });
    if (first != entry) {
      TSettingsNote note = EntryNote(TSettingsIssue::RepeatedKey, *entry);
      note.firstLine = first->line;
      notes.push_back(note);
      continue;
    }
    if (!params) continue;
    if (auto note = ParamsValueNote(*entry, limits)) notes.push_back(std::move(*note));
  }
}

}  // namespace

std::vector<TSettingsNote> CheckSettingsText(std::string_view fileText,
                                             const TSettingsLimits& limits) {
  const profile::ProfileFile file = profile::ProfileFile::Parse(fileText);
  std::vector<TSettingsNote> notes;
  for (const profile::ProfileLine& line : file.PassedOver()) {
    const bool broken = !line.text.empty() && line.text.front() == kSectionOpen;
    notes.push_back(
        {broken ? TSettingsIssue::BrokenSectionLine : TSettingsIssue::LineOutsideSection,
         line.line,
         line.text,
         {},
         0,
         0});
  }
  const profile::ProfileSection* firstParams = nullptr;
  const profile::ProfileSection* firstPorts = nullptr;
  for (const profile::ProfileSection& section : file.Sections()) {
    const bool params = EqualNoCase(section.name, kParamsSection);
    const bool ports = EqualNoCase(section.name, kPortsSection);
    if (!params && !ports) {
      notes.push_back({TSettingsIssue::UnknownSection, section.line, section.name, {}, 0, 0});
      continue;
    }
    const profile::ProfileSection*& first = params ? firstParams : firstPorts;
    if (first != nullptr) {
      notes.push_back(
          {TSettingsIssue::RepeatedSection, section.line, section.name, {}, 0, first->line});
      continue;
    }
    first = &section;
    CheckSection(section, params, limits, notes);
  }
  if (firstParams == nullptr) notes.push_back({TSettingsIssue::NoParamsSection, 0, {}, {}, 0, 0});
  std::stable_sort(notes.begin(), notes.end(),
                   [](const TSettingsNote& a, const TSettingsNote& b) { return a.line < b.line; });
  return notes;
}
