// What the settings file holds that the reading passes over, or takes otherwise than it is
// written, line by line. The reading itself (ReadSettings) stays as it is: these notes are
// worked out from the file's text on their own, by the same profile grammar, to be shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the windows can select; the window units know it.
struct TSettingsLimits {
  std::span<const std::int32_t> speeds;  // the entries of the link speed list
  std::int32_t linkPorts = 0;            // SerialPC 1..linkPorts selects a link port
  std::int32_t scalePorts = 0;           // SerialScale 1..scalePorts selects a scale port
};

enum class TSettingsProblem : std::uint8_t {
  NoParamsSection,       // the file as a whole: no [Params], every value is its default
  LineOutsideSection,    // a line before the first section: passed over
  BrokenSectionLine,     // a '[' line without ']': passed over
  UnknownSection,        // neither [Params] nor [Ports]: its lines are passed over
  RepeatedSection,       // a later [Params] or [Ports]: passed over, the first one counts
  UnknownKey,            // not a key of its section: passed over
  RepeatedKey,           // a key given before in its section: passed over, the first counts
  KeyWithoutValue,       // a key of [Params] without '=': its default is taken
  EmptyValue,            // a number of [Params] with an empty value: its default is taken
  LinkPortNotSelected,   // SerialPC of 0 or less: no link port selected
  LinkPortPastLast,      // SerialPC past the last port: the last one selected
  SpeedNotListed,        // SpeedPC not in the list: the list keeps its selection
  ScalePortNotSelected,  // SerialScale outside the list: no scale port selected
  WatchdogNeverFires,    // Timeout of 0 or less: the scale watchdog never fires
  WeightCut,             // Weight longer than 7 characters: its first 7 taken
  WeightReplaced,        // Weight that is no weight: "000,000" taken
};

struct TSettingsNote {
  TSettingsProblem problem = TSettingsProblem::NoParamsSection;
  int line = 0;            // its line in the file, from 1; 0 for the file as a whole
  std::string name;        // the section or key as written, or the whole passed-over line
  std::string value;       // the value as the reading sees it (trimmed, quotes removed)
  std::int32_t taken = 0;  // the number used: as read, or the default
  int firstLine = 0;       // for a repeat: the line of the one that counts
  bool operator==(const TSettingsNote&) const = default;
};

// A tooltip is read at a glance, and a file of junk lines must not cost a note apiece.
constexpr std::size_t kMaxLineNotes = 20;

struct TSettingsNotes {
  // The file as a whole first, then the lines in file order, at most kMaxLineNotes of them.
  std::vector<TSettingsNote> notes;
  std::size_t unlisted = 0;  // the notes on lines beyond those
};

// The notes on a file of the given text, in one walk through it. A file without a single note
// is read exactly as written.
TSettingsNotes CheckSettingsText(std::string_view fileText, const TSettingsLimits& limits);
