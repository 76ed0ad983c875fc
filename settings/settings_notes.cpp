#include "settings_notes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "com_port.h"
#include "profile_int.h"
#include "profile_scan.h"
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
std::optional<TSettingsProblem> RangeProblem(std::string_view key, std::int32_t number,
                                             const TSettingsLimits& limits) {
  if (EqualNoCase(key, kSerialPC)) {
    if (number <= 0) return TSettingsProblem::LinkPortNotSelected;
    if (number > limits.linkPorts) return TSettingsProblem::LinkPortPastLast;
  } else if (EqualNoCase(key, kSpeedPC)) {
    if (std::find(limits.speeds.begin(), limits.speeds.end(), number) == limits.speeds.end()) {
      return TSettingsProblem::SpeedNotListed;
    }
  } else if (EqualNoCase(key, kSerialScale)) {
    if (number <= 0 || number > limits.scalePorts) return TSettingsProblem::ScalePortNotSelected;
  } else if (EqualNoCase(key, kTimeout)) {
    if (number <= 0) return TSettingsProblem::WatchdogNeverFires;
  }
  return std::nullopt;
}

std::optional<TSettingsProblem> WeightProblem(std::string_view value) {
  const std::string_view read = value.substr(0, kWeightReadLength);
  if (WeightIsReplaced(read)) return TSettingsProblem::WeightReplaced;
  if (value.size() > kWeightReadLength) return TSettingsProblem::WeightCut;
  return std::nullopt;
}

TSettingsNote EntryNote(TSettingsProblem problem, const profile::ProfileItem& entry) {
  return TSettingsNote{problem, entry.line, std::string(entry.name), std::string(entry.value),
                       0,       0};
}

// A key of [Params] that the reading uses: what it takes from this line, when not as written.
std::optional<TSettingsNote> ParamsValueNote(const profile::ProfileItem& entry,
                                             const TSettingsLimits& limits) {
  const NumberKey* number = FindNumberKey(entry.name);
  if (!entry.hasValue) {
    TSettingsNote note = EntryNote(TSettingsProblem::KeyWithoutValue, entry);
    if (number != nullptr) note.taken = number->defaultValue;
    return note;
  }
  if (number == nullptr) {
    if (const auto problem = WeightProblem(entry.value)) return EntryNote(*problem, entry);
    return std::nullopt;
  }
  if (entry.value.empty()) {
    TSettingsNote note = EntryNote(TSettingsProblem::EmptyValue, entry);
    note.taken = number->defaultValue;
    return note;
  }
  const std::int32_t read = profile::ParseProfileInt(entry.value);
  if (const auto problem = RangeProblem(entry.name, read, limits)) {
    TSettingsNote note = EntryNote(*problem, entry);
    note.taken = read;
    return note;
  }
  return std::nullopt;
}

// The slot of a key for telling repeats: the five keys of [Params], or the COM number.
constexpr std::size_t kWeightSlot = std::size(kNumberKeys);
constexpr std::size_t kSlots = serial::kLastComPort + 1;
static_assert(kSlots > kWeightSlot);

std::optional<std::size_t> KeySlot(std::string_view name, bool params) {
  if (!params) {
    const std::optional<int> number = serial::ComPortNumber(name);
    return number ? std::optional<std::size_t>(static_cast<std::size_t>(*number)) : std::nullopt;
  }
  if (EqualNoCase(name, kWeight)) return kWeightSlot;
  if (const NumberKey* key = FindNumberKey(name)) {
    return static_cast<std::size_t>(key - std::begin(kNumberKeys));
  }
  return std::nullopt;
}

// The walk through the file: which section the lines are in, and where each key came first.
class NotesWalk {
 public:
  explicit NotesWalk(const TSettingsLimits& limits) : limits_(limits) {}

  void Visit(const profile::ProfileItem& item) {
    switch (item.kind) {
      case profile::ProfileItemKind::PassedOver:
        Add({item.name.starts_with(kSectionOpen) ? TSettingsProblem::BrokenSectionLine
                                                 : TSettingsProblem::LineOutsideSection,
             item.line,
             std::string(item.name),
             {},
             0,
             0});
        break;
      case profile::ProfileItemKind::Section:
        EnterSection(item);
        break;
      case profile::ProfileItemKind::Entry:
        if (section_ != Section::Other) CheckEntry(item);
        break;
    }
  }

  TSettingsNotes Finish() {
    if (firstParamsLine_ == 0) {
      result_.notes.insert(result_.notes.begin(),
                           {TSettingsProblem::NoParamsSection, 0, {}, {}, 0, 0});
    }
    return std::move(result_);
  }

 private:
  enum class Section : std::uint8_t { Other, Params, Ports };

  void Add(TSettingsNote note) {
    if (result_.notes.size() < kMaxLineNotes) {
      result_.notes.push_back(std::move(note));
    } else {
      ++result_.unlisted;
    }
  }

  void EnterSection(const profile::ProfileItem& item) {
    section_ = Section::Other;
    const bool params = EqualNoCase(item.name, kParamsSection);
    if (!params && !EqualNoCase(item.name, kPortsSection)) {
      Add({TSettingsProblem::UnknownSection, item.line, std::string(item.name), {}, 0, 0});
      return;
    }
    int& firstLine = params ? firstParamsLine_ : firstPortsLine_;
    if (firstLine != 0) {
      Add({TSettingsProblem::RepeatedSection, item.line, std::string(item.name), {}, 0, firstLine});
      return;
    }
    firstLine = item.line;
    section_ = params ? Section::Params : Section::Ports;
  }

  // An entry of the section that counts: unknown and repeated keys, and the values taken
  // otherwise than written.
  void CheckEntry(const profile::ProfileItem& entry) {
    const bool params = section_ == Section::Params;
    const std::optional<std::size_t> slot = KeySlot(entry.name, params);
    if (!slot) {
      Add(EntryNote(TSettingsProblem::UnknownKey, entry));
      return;
    }
    auto& firstLines = params ? paramsKeyLines_ : portsKeyLines_;
    if (firstLines[*slot] != 0) {
      TSettingsNote note = EntryNote(TSettingsProblem::RepeatedKey, entry);
      note.firstLine = firstLines[*slot];
      Add(std::move(note));
      return;
    }
    firstLines[*slot] = entry.line;
    if (!params) return;
    if (auto note = ParamsValueNote(entry, limits_)) Add(std::move(*note));
  }

  const TSettingsLimits& limits_;
  Section section_ = Section::Other;
  int firstParamsLine_ = 0;
  int firstPortsLine_ = 0;
  std::array<int, kSlots> paramsKeyLines_{};
  std::array<int, kSlots> portsKeyLines_{};
  TSettingsNotes result_;
};

}  // namespace

TSettingsNotes CheckSettingsText(std::string_view fileText, const TSettingsLimits& limits) {
  NotesWalk walk(limits);
  profile::ScanProfile(fileText, [&walk](const profile::ProfileItem& item) {
    walk.Visit(item);
    return true;
  });
  return walk.Finish();
}
