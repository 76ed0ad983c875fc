// Where the settings came from, in the words of the user interface: the file that was read,
// or why none was, and the notes on its lines. Shown as a tooltip and written at start.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bounded_file.h"
#include "settings_notes.h"

struct TSettingsReport {
  std::string path;  // the settings file; empty: the folder is unknown
  profile::FileStatus status = profile::FileStatus::Missing;
  std::vector<std::string> otherCaseNames;  // beside a missing file: the name in other case
  std::vector<TSettingsNote> notes;         // of the file's lines, when it was read
  std::size_t unlistedNotes = 0;            // notes beyond those (CheckSettingsText)
  TSettingsLimits limits;                   // what the windows can select
};

// Looks at the settings file of currentDirectory as ReadSettings reads it: its path, whether
// it can be read, and the notes on its text.
TSettingsReport DescribeSettingsFile(const std::string& currentDirectory,
                                     const TSettingsLimits& limits);

// The report as lines of Russian text: the file first, then one line per note, and a line
// that counts the notes not listed.
std::vector<std::string> SettingsReportLines(const TSettingsReport& report);

// One note as a line of Russian text.
std::string SettingsNoteText(const TSettingsNote& note, const TSettingsLimits& limits);
