/*
 * Checks the notes that CheckSettingsText makes about a settings text: which lines are passed over
 * or changed, and which number is taken. One table pairs whole texts with the exact list of notes
 * expected. A second test writes texts to a real file and holds the notes against what
 * ReadSettings takes from it, so that the two cannot drift apart. Both tests use the same limits,
 * so which speeds and ports count as good is fixed by the constants at the top.
 */
#include "settings_notes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "temp_folder.h"

// Found by the printer of GoogleTest through the note's own namespace.
static void PrintTo(const TSettingsNote& note, std::ostream* out) {
  *out << "{problem " << static_cast<int>(note.problem) << ", line " << note.line << ", \""
       << note.name << "\", \"" << note.value << "\", taken " << note.taken << ", first "
       << note.firstLine << "}";
}

namespace {

using Problem = TSettingsProblem;

// The speed list and the port lists of the windows.
constexpr std::array<std::int32_t, 16> kSpeeds{110,   300,    600,    1200,  2400,  4800,
                                               9600,  14400,  19200,  28800, 38400, 56000,
                                               57600, 115200, 128000, 256000};
// 8 is the last link port and 9 the last scale port. SerialPC=8 and SerialScale=9 draw no note,
// SerialPC=12 is past the last, and SerialScale=10 counts as not selected.
const TSettingsLimits kLimits{kSpeeds, 8, 9};

struct NotesCase {
  std::string_view label;
  std::string content;
  std::vector<TSettingsNote> expected;
};

TSettingsNote Note(Problem problem, int line, std::string name = {}, std::string value = {},
                   std::int32_t taken = 0, int firstLine = 0) {
  return {problem, line, std::move(name), std::move(value), taken, firstLine};
}

// Little-endian UTF-16 with its byte order mark. Putting a zero byte after each character is right
// for ASCII input only.
std::string Utf16(std::string_view ascii) {
  std::string file = "\xFF\xFE";
  // The braces make a string of two characters; with parentheses the first argument would be a
  // count.
  for (const char c : ascii) file += std::string{c, '\0'};
  return file;
}

const NotesCase kNotesCases[] = {
    {"every key as it should be",
     "; settings\r\n[Params]\r\nSerialPC=2\r\nSpeedPC=9600\r\nSerialScale=9\r\nTimeout=10\r\n"
     "Weight=12,5\r\n\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n",
     {}},
    {"a section misspelt",
     "[Param]\nSpeedPC=9600\n",
     {Note(Problem::NoParamsSection, 0), Note(Problem::UnknownSection, 1, "Param")}},
    {"an empty file", "", {Note(Problem::NoParamsSection, 0)}},
    {"a line before the first section",
     "SpeedPC=9600\n[Params]\n",
     {Note(Problem::LineOutsideSection, 1, "SpeedPC=9600")}},
    {"a section line without its bracket",
     "[Params\nSpeedPC=1\n",
     {Note(Problem::NoParamsSection, 0), Note(Problem::BrokenSectionLine, 1, "[Params"),
      Note(Problem::LineOutsideSection, 2, "SpeedPC=1")}},
    {"a key misspelt", "[Params]\nSpeed=9600\n", {Note(Problem::UnknownKey, 2, "Speed", "9600")}},
    {"a key given twice",
     "[Params]\nSpeedPC=9600\nspeedpc=300\n",
     {Note(Problem::RepeatedKey, 3, "speedpc", "300", 0, 2)}},
    {"a section given twice",
     "[Params]\nSerialPC=2\n[params]\nSerialPC=30\n",
     {Note(Problem::RepeatedSection, 3, "params", "", 0, 1)}},
    {"a speed not in the list",
     "[Params]\nSpeedPC=3840\n",
     {Note(Problem::SpeedNotListed, 2, "SpeedPC", "3840", 3840)}},
    {"link ports out of range, and not a number",
     "[Params]\nSerialPC=0\n[Other]\n",
     {Note(Problem::LinkPortNotSelected, 2, "SerialPC", "0", 0),
      Note(Problem::UnknownSection, 3, "Other")}},
    {"a link port past the last",
     "[Params]\nSerialPC=12\n",
     {Note(Problem::LinkPortPastLast, 2, "SerialPC", "12", 12)}},
    {"a link port that is no number",
     "[Params]\nSerialPC=abc\n",
     {Note(Problem::LinkPortNotSelected, 2, "SerialPC", "abc", 0)}},
    {"the last ports and a plain timeout", "[Params]\nSerialPC=8\nSerialScale=9\nTimeout=1\n", {}},
    {"scale ports out of range",
     "[Params]\nSerialScale=10\n",
     {Note(Problem::ScalePortNotSelected, 2, "SerialScale", "10", 10)}},
    {"a scale port of 0",
     "[Params]\nSerialScale=0\n",
     {Note(Problem::ScalePortNotSelected, 2, "SerialScale", "0", 0)}},
    {"a watchdog that never fires",
     "[Params]\nTimeout=-5\n",
     {Note(Problem::WatchdogNeverFires, 2, "Timeout", "-5", -5)}},
    {"an empty number and a key without equals",
     "[Params]\nSpeedPC=\nTimeout\n",
     {Note(Problem::EmptyValue, 2, "SpeedPC", "", 4800),
      Note(Problem::KeyWithoutValue, 3, "Timeout", "", 10)}},
    {"weights that give way",
     "[Params]\nWeight=5\n",
     {Note(Problem::WeightReplaced, 2, "Weight", "5")}},
    {"a weight cut, then giving way",
     "[Params]\nWeight=0012,500\n",
     {Note(Problem::WeightReplaced, 2, "Weight", "0012,500")}},
    {"a weight cut",
     "[Params]\nWeight=123,4567\n",
     {Note(Problem::WeightCut, 2, "Weight", "123,4567")}},
    {"an empty weight", "[Params]\nWeight=\n", {Note(Problem::WeightReplaced, 2, "Weight", "")}},
    {"a quoted weight is read without its quotes", "[Params]\nWeight=\"12,5\"\n", {}},
    {"ports: unknown and repeated names",
     "[Params]\n[Ports]\nCOM10=/dev/a\nCOM1=/dev/b\ncom1=/dev/c\n",
     {Note(Problem::UnknownKey, 3, "COM10", "/dev/a"),
      Note(Problem::RepeatedKey, 5, "com1", "/dev/c", 0, 4)}},
    {"a file saved as UTF-16",
     Utf16("[Param]\r\nSpeedPC=9600\r\n"),
     {Note(Problem::NoParamsSection, 0), Note(Problem::UnknownSection, 1, "Param")}},
};

TEST(CheckSettingsText, SaysWhichLinesArePassedOverAndWhy) {
  for (const NotesCase& row : kNotesCases) {
    SCOPED_TRACE(row.label);
    const TSettingsNotes notes = CheckSettingsText(row.content, kLimits);
    // The lists are compared in order: the note about a missing [Params] comes first, then the
    // others by line.
    EXPECT_EQ(notes.notes, row.expected);
    // No row has so many notes that some are counted without being listed.
    EXPECT_EQ(notes.unlisted, 0U);
  }
}

// The number a note names is the one the reading itself gives for that key.
TEST(CheckSettingsText, TheNumberTakenIsTheOneRead) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  // Each text gives SerialPC, SpeedPC, SerialScale and Timeout in that order, with values that
  // draw one note apiece, so a note's index tells its key. In the last text 4294967296 is 2 to the
  // power 32, which wraps to 0 and so selects no link port.
  const std::string_view files[] = {
      "[Params]\nSerialPC=-3\nSpeedPC=\nSerialScale=12 x\nTimeout\n",
      "[Params]\nSerialPC=abc\nSpeedPC=3840\nSerialScale=0\nTimeout=-1\n",
      "[Params]\nSerialPC=4294967296\nSpeedPC=\"1000\"\nSerialScale= 10\nTimeout=0\n",
  };
  for (const std::string_view content : files) {
    SCOPED_TRACE(content);
    folder.Write("melvik.ini", content);
    TSettings settings;
    ReadSettings(settings, folder.Path().string());
    const std::vector<TSettingsNote> notes = CheckSettingsText(content, kLimits).notes;
    // Fatal, because the lines below index the list; a value that drew no note would also shift
    // the later ones to the wrong key.
    ASSERT_EQ(notes.size(), 4U);
    EXPECT_EQ(notes[0].taken, settings.SerialPC);
    EXPECT_EQ(notes[1].taken, settings.SpeedPC);
    EXPECT_EQ(notes[2].taken, settings.SerialScale);
    EXPECT_EQ(notes[3].taken, settings.Timeout);
  }
}

}  // namespace
