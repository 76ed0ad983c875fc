/*
 * Checks what ReadSettings takes from melvik.ini in a given folder: the numbers and weight of
 * [Params] and the device names of [Ports]. Tables pair file contents with expected results, and
 * two helpers compare a whole TSettings or a whole set of port entries, so that a value changed by
 * mistake is seen too. Other tests cover UTF-16, a second reading into the same objects, files
 * that cannot be used, and folders that are not absolute. Tests that move the current directory
 * put it back through a guard.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bounded_file.h"
#include "temp_folder.h"

namespace {

using namespace std::string_view_literals;

// The weight is held twice: weightRead is the text as cut to fit the buffer, and controlWeight is
// the form made from it, which falls back to 000,000 when the text does not fit the pattern.
struct ExpectedSettings {
  std::int32_t serialPC;
  std::int32_t speedPC;
  std::int32_t serialScale;
  std::int32_t timeout;
  std::string_view weightRead;
  std::string_view controlWeight;
};

// What a missing file, section or key leaves; rows that set only some keys repeat these numbers
// for the others.
constexpr ExpectedSettings kDefaults = {1, 4800, 1, 10, "000,000", "000,000"};

void ExpectSettings(const TSettings& settings, const ExpectedSettings& expected) {
  EXPECT_EQ(settings.SerialPC, expected.serialPC);
  EXPECT_EQ(settings.SpeedPC, expected.speedPC);
  EXPECT_EQ(settings.SerialScale, expected.serialScale);
  EXPECT_EQ(settings.Timeout, expected.timeout);
  // WeightBuf holds the text read and zeros in every byte after it.
  const std::string_view buffer(settings.WeightBuf.data(), settings.WeightBuf.size());
  // Strictly less, so that at least one zero byte follows the text. On failure this leaves the
  // helper only, and the calling test goes on.
  ASSERT_LT(expected.weightRead.size(), buffer.size());
  EXPECT_EQ(buffer.substr(0, expected.weightRead.size()), expected.weightRead);
  // Searches from the end of the text for a byte that is not zero; finding none proves that
  // nothing is left over from a longer weight. For an empty text the whole buffer is searched.
  EXPECT_EQ(buffer.find_first_not_of('\0', expected.weightRead.size()), std::string_view::npos);
  EXPECT_EQ(settings.ControlWeightText, expected.controlWeight);
}

// Port number and device path of each entry expected; all other entries stay empty.
using ExpectedPorts = std::vector<std::pair<std::size_t, std::string_view>>;

// The index in the array is the COM number. Going over the whole array, entry 0 included, also
// catches an entry filled under the wrong number.
void ExpectPorts(const TPortEntries& ports, const ExpectedPorts& expected) {
  for (std::size_t number = 0; number < ports.size(); ++number) {
    SCOPED_TRACE(testing::Message() << "COM" << number);
    const auto wanted = std::find_if(expected.begin(), expected.end(),
                                     [&](const auto& entry) { return entry.first == number; });
    if (wanted == expected.end()) {
      EXPECT_EQ(ports[number], std::nullopt);
    } else {
      // An entry with an empty value differs from no entry: COM3= gives an empty string, not
      // nullopt.
      EXPECT_EQ(ports[number], std::optional<std::string>(wanted->second));
    }
  }
}

// Gives each test its own empty folder, settings and port entries. Tables that loop over rows use
// local objects instead, so that one row cannot hide what the next fails to set.
class ReadSettingsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  std::string Folder() const { return folder_.Path().string(); }
  std::string IniPath() const { return (folder_.Path() / "melvik.ini").string(); }
  void WriteIni(std::string_view content) const { folder_.Write("melvik.ini", content); }

  testsupport::TempFolder folder_;
  TSettings settings_;
  TPortEntries ports_{};
};

TEST_F(ReadSettingsTest, NoFileGivesTheDefaults) {
  // IniPath is filled in even when no file is there, so that a report can name the place searched.
  ReadSettings(settings_, Folder(), ports_);
  EXPECT_EQ(settings_.IniPath, IniPath());
  ExpectSettings(settings_, kDefaults);
  ExpectPorts(ports_, {});
}

struct ParamsCase {
  std::string_view label;
  std::string_view content;
  ExpectedSettings expected;
};

// Numbers are read up to the first character that does not belong, so 2x gives 2 and abc gives 0,
// and they wrap at 32 bits: 4294976896 - 4294967296 = 9600. Weights are cut to 7 characters, split
// at the first comma and filled with zeros to three places on both sides: 12,5 becomes 012,500,
// and " 12,5 " becomes " 12,5 0" because spaces count as places. Without a comma the result is
// 000,000. The sv suffix keeps the zero bytes that a plain literal would lose.
const ParamsCase kParamsCases[] = {
    {"every key",
     "[Params]\nSerialPC=3\nSpeedPC=38400\nSerialScale=9\nTimeout=25\nWeight=12,5\n",
     {3, 38400, 9, 25, "12,5", "012,500"}},
    {"names in other case, CRLF",
     "[PARAMS]\r\nserialpc=2\r\nSPEEDPC=9600\r\nserialScale=4\r\ntimeout=5\r\nweight=7,\r\n",
     {2, 9600, 4, 5, "7,", "007,000"}},
    {"empty file", "", kDefaults},
    {"no section Params", "[Param]\nSerialPC=3\n[Other]\nTimeout=4\n", kDefaults},
    {"some keys", "[Params]\nTimeout=60\n", {1, 4800, 1, 60, "000,000", "000,000"}},
    {"out of range, taken as written",
     "[Params]\nSerialPC=0\nSpeedPC=1000\nSerialScale=10\nTimeout=-5\n",
     {0, 1000, 10, -5, "000,000", "000,000"}},
    {"past the last port",
     "[Params]\nSerialPC=12\nSerialScale=0\nTimeout=0\n",
     {12, 4800, 0, 0, "000,000", "000,000"}},
    {"not numbers",
     "[Params]\nSerialPC=abc\nSpeedPC=\nSerialScale=2x\nTimeout= 7 s\n",
     {0, 4800, 2, 7, "000,000", "000,000"}},
    {"beyond 32 bits wraps",
     "[Params]\nSpeedPC=4294976896\n",
     {1, 9600, 1, 10, "000,000", "000,000"}},
    {"comment and trailing text",
     "[Params]\n;SerialPC=5\nSerialPC=6 ; the link port\n",
     {6, 4800, 1, 10, "000,000", "000,000"}},
    {"weight cut to 7, then too long after the comma",
     "[Params]\nWeight=0012,500\n",
     {1, 4800, 1, 10, "0012,50", "000,000"}},
    {"weight cut to 7", "[Params]\nWeight=123,4567\n", {1, 4800, 1, 10, "123,456", "123,456"}},
    {"weight empty", "[Params]\nWeight=\n", {1, 4800, 1, 10, "", "000,000"}},
    {"weight without comma", "[Params]\nWeight=5\n", {1, 4800, 1, 10, "5", "000,000"}},
    {"weight with several commas",
     "[Params]\nWeight=1,2,3\n",
     {1, 4800, 1, 10, "1,2,3", "001,2,3"}},
    {"weight quoted with spaces",
     "[Params]\nWeight=\" 12,5 \"\n",
     {1, 4800, 1, 10, " 12,5 ", " 12,5 0"}},
    {"weight far too long",
     "[Params]\nWeight=99999999999999999999999999999999999999999999999999999999999999\n",
     {1, 4800, 1, 10, "9999999", "000,000"}},
    {"weight cut before a zero byte",
     "[Params]\nWeight=1,5\0"
     "99\n"sv,
     {1, 4800, 1, 10, "1,5", "001,500"}},
    {"binary junk", "\0\xFF[Params\x01\nSerialPC=\xFE\n\x80\x81\0\0"sv, kDefaults},
};

TEST_F(ReadSettingsTest, ReadsParamsFromTheFile) {
  for (const ParamsCase& row : kParamsCases) {
    SCOPED_TRACE(row.label);
    WriteIni(row.content);
    TSettings settings;
    // The port entries are left out here: a caller that wants only [Params] need not pass them.
    ReadSettings(settings, Folder());
    EXPECT_EQ(settings.IniPath, IniPath());
    ExpectSettings(settings, row.expected);
  }
}

// Lists just the entries that must be there; ExpectPorts demands that the others are empty.
struct PortsCase {
  std::string_view label;
  std::string_view content;
  ExpectedPorts expected;
};

// The first key and the first section win, and a repeated section is passed over whole: COM2 in
// the second [Ports] is not read, though the first has no COM2. A key without equals gives no
// entry but still counts as the first of its name, so COM8 alone hides the later COM8=/dev/a. Only
// COM1 to COM9 are port keys, with nothing before or after the digit.
const PortsCase kPortsCases[] = {
    {"no section Ports", "[Params]\nSerialPC=2\n", {}},
    {"keys in any case",
     "[Ports]\nCOM1=/dev/ttyUSB0\ncom2=/dev/serial/by-id/usb-x\nCoM9=/dev/pts/7\n",
     {{1, "/dev/ttyUSB0"}, {2, "/dev/serial/by-id/usb-x"}, {9, "/dev/pts/7"}}},
    {"section in other case", "[PORTS]\nCOM4=/dev/ttyACM0\n", {{4, "/dev/ttyACM0"}}},
    {"empty and relative values are entries",
     "[Ports]\nCOM3=\nCOM4=ttyUSB0\nCOM5=\"\"\n",
     {{3, ""}, {4, "ttyUSB0"}, {5, ""}}},
    {"first of repeated keys", "[Ports]\nCOM1=/dev/a\ncom1=/dev/b\n", {{1, "/dev/a"}}},
    {"first of repeated sections",
     "[Ports]\nCOM1=/dev/a\n[Ports]\nCOM1=/dev/b\nCOM2=/dev/c\n",
     {{1, "/dev/a"}}},
    {"other keys",
     "[Ports]\nCOM0=/dev/z\nCOM10=/dev/y\nCOM=/dev/x\nCOM1x=/dev/w\nLPT1=/dev/v\nCOMA=/dev/u\n"
     "COM 6=/dev/t\nXCOM7=/dev/s\n",
     {}},
    {"port keys in Params", "[Params]\nCOM1=/dev/a\n", {}},
    {"spaces and quotes", "[Ports]\n  COM7  =  \"/dev/my port\"  \n", {{7, "/dev/my port"}}},
    {"commented out", "[Ports]\n;COM1=/dev/a\n", {}},
    {"a line without equals", "[Ports]\nCOM8\n", {}},
    {"a line without equals hides a later pair",
     "[Ports]\nCOM8\nCOM8=/dev/a\nCOM7=/dev/b\n",
     {{7, "/dev/b"}}},
};

TEST_F(ReadSettingsTest, ReadsPortsFromTheFile) {
  for (const PortsCase& row : kPortsCases) {
    SCOPED_TRACE(row.label);
    WriteIni(row.content);
    TSettings settings;
    TPortEntries ports{};
    ReadSettings(settings, Folder(), ports);
    ExpectPorts(ports, row.expected);
  }
}

TEST_F(ReadSettingsTest, ParamsAndPortsComeFromOneFile) {
  // [Ports] stands ahead of [Params] to show that the order of the sections does not matter.
  WriteIni("[Ports]\nCOM2=/dev/pts/3\n[Params]\nSerialPC=2\nWeight=1,5\n");
  ReadSettings(settings_, Folder(), ports_);
  ExpectSettings(settings_, {2, 4800, 1, 10, "1,5", "001,500"});
  ExpectPorts(ports_, {{2, "/dev/pts/3"}});
}

// Notepad's "Unicode": the platform's functions read the values, our reader the ports.
TEST_F(ReadSettingsTest, AFileSavedAsUtf16IsReadWhole) {
  std::string file = "\xFF\xFE";
  // A string_view leaves out the literal's closing zero, which a loop over the bare array would
  // add to the file as one more character.
  for (const char c : std::string_view("[Params]\r\nSpeedPC=9600\r\nWeight=12,5\r\n"
                                       "[Ports]\r\nCOM2=COM12\r\n")) {
    file += std::string{c, '\0'};
  }
  WriteIni(file);
  ReadSettings(settings_, Folder(), ports_);
  ExpectSettings(settings_, {1, 9600, 1, 10, "12,5", "012,500"});
  ExpectPorts(ports_, {{2, "COM12"}});
}

TEST_F(ReadSettingsTest, ReadingAgainReplacesEverything) {
  WriteIni("[Params]\nSerialPC=3\nTimeout=99\nWeight=123,456\n[Ports]\nCOM1=/dev/a\n");
  ReadSettings(settings_, Folder(), ports_);
  // The second file drops SerialPC, Timeout and [Ports], and its weight is shorter. Old numbers,
  // old port entries or the tail of 123,456 in the buffer would show if the reading only added to
  // what was there.
  WriteIni("[Params]\nWeight=7,\n");
  ReadSettings(settings_, Folder(), ports_);
  ExpectSettings(settings_, {1, 4800, 1, 10, "7,", "007,000"});
  ExpectPorts(ports_, {});
}

TEST_F(ReadSettingsTest, UnusableFileGivesTheDefaults) {
  std::string huge = "[Params]\nSerialPC=5\n[Ports]\nCOM1=/dev/a\n;";
  // One byte over the limit, with the filler inside a comment: at an accepted size SerialPC=5 and
  // COM1 would be read, so the defaults prove that the file was refused as a whole.
  huge.resize(profile::kMaxProfileFileSize + 1, 'x');
  const std::filesystem::path ini = IniPath();

  WriteIni(huge);
  ReadSettings(settings_, Folder(), ports_);
  ExpectSettings(settings_, kDefaults);
  ExpectPorts(ports_, {});

  std::filesystem::remove(ini);
  // A directory under the file's name exists but cannot be read as a file; it must end in the
  // defaults as well.
  std::filesystem::create_directory(ini);
  ReadSettings(settings_, Folder(), ports_);
  ExpectSettings(settings_, kDefaults);
}

// Changes the current directory for one test and puts the old one back.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() : saved_(std::filesystem::current_path()) {}
  // A copy would restore the directory a second time, perhaps after the process had moved on.
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;
  // Runs however the test body ends, an early return from a failed ASSERT included.
  ~CurrentDirectoryGuard() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

TEST_F(ReadSettingsTest, UnknownCurrentDirectoryReadsNoFile) {
  // Local to the body, so it restores the directory before the fixture's folder_ is destroyed.
  const CurrentDirectoryGuard guard;
  WriteIni("[Params]\nSerialPC=5\n");
  std::filesystem::create_directory(folder_.Path() / "sub");
  // Both relative names would find a real file from here, with 5 in one and 6 in the other, so a
  // reading that followed one would show in SerialPC and tell which.
  folder_.Write("sub/melvik.ini", "[Params]\nSerialPC=6\n");
  std::filesystem::current_path(folder_.Path());
  for (const std::string directory : {"", ".", "sub", "sub/"}) {
    SCOPED_TRACE(testing::Message() << "directory \"" << directory << "\"");
    TSettings settings;
    ReadSettings(settings, directory);
    // An empty path, not a relative one, tells the caller that no file was looked for.
    EXPECT_EQ(settings.IniPath, "");
    ExpectSettings(settings, kDefaults);
  }
}

TEST(CurrentDirectory, FollowsTheProcess) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(folder.Made());
  // Declared after the folder and so destroyed before it: the process has left the folder by the
  // time its object ends.
  const CurrentDirectoryGuard guard;
  std::filesystem::current_path(folder.Path());
  // The temporary path may lead through a symbolic link, while the system may report the resolved
  // directory; canonical brings the expected side to that form.
  EXPECT_EQ(CurrentDirectory(), std::filesystem::canonical(folder.Path()).string());
  TSettings settings;
  // Joins the two functions as a caller would: the directory reported is absolute, so it is
  // accepted and gives a full path.
  ReadSettings(settings, CurrentDirectory());
  EXPECT_EQ(settings.IniPath, (std::filesystem::canonical(folder.Path()) / "melvik.ini").string());
}

}  // namespace
