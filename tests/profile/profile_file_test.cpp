/*
 * Tests the reader of INI-style profile files at three levels: look-ups by path, a file parsed
 * once and asked many times, and the scan that hands over one item after another. The look-ups by
 * path run from tables, each row written to a temporary file and compared with the value or the
 * default it must give. Parsing and scanning work on text in memory. Two random tests at the end
 * check rules that must hold for any input, and that the walking look-up agrees with the parsed
 * one.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bounded_file.h"
#include "profile.h"
#include "profile_scan.h"
#include "temp_folder.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kDefault = "dflt";
// Longer than the values in the tables, so a cut can happen only in the rows that name a smaller
// size.
constexpr std::size_t kRoomy = 64;

// Content with a zero byte needs the sv suffix in its row: a view made from a plain literal ends
// at the first zero, and the bytes after it would never reach the file.
struct StringCase {
  std::string_view label;
  std::string_view content;
  std::string_view section;
  std::string_view key;
  // Room for the value and a closing zero, as the Windows function counts it: size 8 leaves seven
  // characters, so "123,4567" comes back as "123,456". Sizes 1 and 0 both leave nothing, and the
  // default is cut by the same rule, "dflt" at size 3 to "df".
  std::size_t size;
  std::string_view expected;
};

// The first match decides, even when it is of no use: a key that stands only in a repeated section
// is not found, and a bare "Weight" line hides the "Weight=3" below it. An empty value is still a
// value, so "Weight=" gives "" and not the default. Spaces are trimmed before one matching pair of
// quotes is taken off, which is why " 1 " keeps its spaces inside quotes.
constexpr StringCase kStringCases[] = {
    {"plain", "[Params]\nWeight=12,5\n", "Params", "Weight", kRoomy, "12,5"},
    {"section in other case", "[pArAmS]\nWeight=7\n", "Params", "Weight", kRoomy, "7"},
    {"key in other case", "[Params]\nwEIGHT=7\n", "PARAMS", "Weight", kRoomy, "7"},
    {"first of repeated keys", "[Params]\nWeight=1\nweight=2\n", "Params", "Weight", kRoomy, "1"},
    {"first of repeated sections", "[Params]\nA=1\n[params]\nA=2\n", "Params", "A", kRoomy, "1"},
    {"key only in a repeated section", "[Params]\nA=1\n[Params]\nB=2\n", "Params", "B", kRoomy,
     kDefault},
    {"other section", "[Other]\nWeight=9\n[Params]\nA=1\n", "Params", "Weight", kRoomy, kDefault},
    {"missing section", "[Other]\nWeight=9\n", "Params", "Weight", kRoomy, kDefault},
    {"pair before any section", "Weight=1\n[Params]\nA=2\n", "Params", "Weight", kRoomy, kDefault},
    {"double quotes", "[Params]\nWeight=\"12,5\"\n", "Params", "Weight", kRoomy, "12,5"},
    {"single quotes", "[Params]\nWeight='12,5'\n", "Params", "Weight", kRoomy, "12,5"},
    {"quotes that do not match", "[Params]\nWeight=\"12,5'\n", "Params", "Weight", kRoomy,
     "\"12,5'"},
    {"one pair of quotes only", "[Params]\nWeight=\"\"x\"\"\n", "Params", "Weight", kRoomy,
     "\"x\""},
    {"a lone quote", "[Params]\nWeight=\"\n", "Params", "Weight", kRoomy, "\""},
    {"spaces inside quotes", "[Params]\nWeight=\" 1 \"\n", "Params", "Weight", kRoomy, " 1 "},
    {"comment line", "[Params]\n;Weight=1\nWeight=2\n", "Params", "Weight", kRoomy, "2"},
    {"indented comment line", "[Params]\n  \t; Weight=1\nWeight=2\n", "Params", "Weight", kRoomy,
     "2"},
    {"hash is a name, not a comment", "[Params]\n#Weight=5\n", "Params", "#Weight", kRoomy, "5"},
    {"hash line is no Weight", "[Params]\n#Weight=5\n", "Params", "Weight", kRoomy, kDefault},
    {"semicolon in a value", "[Params]\nWeight=1;2\n", "Params", "Weight", kRoomy, "1;2"},
    {"semicolon after a space", "[Params]\nWeight=1 ;2\n", "Params", "Weight", kRoomy, "1 ;2"},
    {"spaces around everything", "  [ Params ]  \n  Weight  =  12,5  \n", "Params", "Weight",
     kRoomy, "12,5"},
    {"tabs around everything", "\t[Params]\t\n\tWeight\t=\t12,5\t\n", "Params", "Weight", kRoomy,
     "12,5"},
    {"inner spaces kept", "[Params]\nWeight=1 2 , 5\n", "Params", "Weight", kRoomy, "1 2 , 5"},
    {"CRLF", "[Params]\r\nWeight=12,5\r\nA=1\r\n", "Params", "Weight", kRoomy, "12,5"},
    {"byte order mark", "\xEF\xBB\xBF[Params]\nWeight=1\n", "Params", "Weight", kRoomy, "1"},
    {"no final line end", "[Params]\nWeight=12,5", "Params", "Weight", kRoomy, "12,5"},
    {"text after the bracket", "[Params] ; old\nWeight=1\n", "Params", "Weight", kRoomy, "1"},
    {"bracket line without close", "[Params\nWeight=1\n", "Params", "Weight", kRoomy, kDefault},
    {"broken bracket line keeps the section", "[Params]\n[Broken\nWeight=1\n", "Params", "Weight",
     kRoomy, "1"},
    {"line without equals", "[Params]\nOther\nWeight=3\n", "Params", "Weight", kRoomy, "3"},
    {"name without equals hides a later pair", "[Params]\nWeight\nWeight=3\n", "Params", "Weight",
     kRoomy, kDefault},
    {"indented line is no continuation", "[Params]\nA=1\n   Weight=2\n", "Params", "Weight", kRoomy,
     "2"},
    {"indented line leaves the value before", "[Params]\nA=1\n   more\n", "Params", "A", kRoomy,
     "1"},
    {"first equals splits", "[Params]\nWeight=a=b\n", "Params", "Weight", kRoomy, "a=b"},
    {"empty value is not the default", "[Params]\nWeight=\n", "Params", "Weight", kRoomy, ""},
    {"cut to size - 1", "[Params]\nWeight=123,4567\n", "Params", "Weight", 8, "123,456"},
    {"fits size - 1 exactly", "[Params]\nWeight=1234567\n", "Params", "Weight", 8, "1234567"},
    {"size 1", "[Params]\nWeight=12\n", "Params", "Weight", 1, ""},
    {"size 0", "[Params]\nWeight=12\n", "Params", "Weight", 0, ""},
    {"default cut too", "[Params]\n", "Params", "Weight", 3, "df"},
    {"Windows-1251 bytes stay", "[Params]\nWeight=\xC2\xE5\xF1\n", "Params", "Weight", kRoomy,
     "\xC2\xE5\xF1"},
    {"Windows-1251 names match as bytes", "[\xCF\xE0\xF0]\nA=1\n", "\xCF\xE0\xF0", "A", kRoomy,
     "1"},
    {"zero byte ends a value", "[Params]\nWeight=12\0,5\n"sv, "Params", "Weight", kRoomy, "12"},
    {"binary junk before the section", "\0\xFF\x01[\x02\n\xFE=\0\n\x80\x81\n[Params]\nWeight=1\n"sv,
     "Params", "Weight", kRoomy, "1"},
    {"binary junk only", "\0\xFF\x01\x02\xFE\0\x80\x81\x9A"sv, "Params", "Weight", kRoomy,
     kDefault},
    {"empty file", "", "Params", "Weight", kRoomy, kDefault},
};

// ASCII text as UTF-16 with its byte order mark.
std::string Utf16(std::string_view ascii, bool bigEndian = false) {
  std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    // The braces matter: they make a string of these two characters, while parentheses would
    // choose the constructor that takes a count and a character. 'A' becomes 41 00 in
    // little-endian order and 00 41 in big-endian order.
    file += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return file;
}

// The content is an owned string because Utf16 builds it at run time; a view would outlive the
// temporary it points to.
struct UnicodeCase {
  std::string_view label;
  std::string content;
  std::string_view expected;
};

// As the platform's functions read a file saved as Unicode; without its mark it is not text.
const UnicodeCase kUnicodeCases[] = {
    {"UTF-16 little-endian", Utf16("[Params]\r\nWeight=12,5\r\n"), "12,5"},
    {"UTF-16 big-endian", Utf16("[Params]\r\nWeight=12,5\r\n", true), "12,5"},
    {"UTF-16 names in other case", Utf16("[PARAMS]\r\nweight = \"7,\"\r\n"), "7,"},
    {"UTF-16 without its mark", Utf16("[Params]\r\nWeight=12,5\r\n").substr(2), kDefault},
};

class ProfileFileTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests need not check the folder
  // again.
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  testsupport::TempFolder folder_;
};

TEST_F(ProfileFileTest, StringLookUps) {
  for (const StringCase& row : kStringCases) {
    SCOPED_TRACE(row.label);
    // The rows share one file name, so a look-up that remembered an earlier row's text by its path
    // would fail here.
    const std::string path = folder_.Write("case.ini", row.content);
    EXPECT_EQ(profile::GetPrivateProfileString(row.section, row.key, kDefault, row.size, path),
              row.expected);
  }
}

TEST_F(ProfileFileTest, UnicodeFiles) {
  for (const UnicodeCase& row : kUnicodeCases) {
    SCOPED_TRACE(row.label);
    const std::string path = folder_.Write("case.ini", row.content);
    EXPECT_EQ(profile::GetPrivateProfileString("Params", "Weight", kDefault, kRoomy, path),
              row.expected);
  }
  // The integer look-up has to decode UTF-16 as well, not just the string one.
  const std::string path = folder_.Write("int.ini", Utf16("[Params]\r\nSpeedPC=9600\r\n"));
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "SpeedPC", 77, path), 9600);
}

struct IntCase {
  std::string_view label;
  std::string_view content;
  int expected;
};

// Differs from 0 so that "fast", which reads as 0, can be told from a value that gives the
// default.
constexpr int kIntDefault = 77;

// An empty value gives the default here, unlike in the string look-up, and so do blanks and empty
// quotes. Text without digits is a value and reads as 0. Numbers wrap at 32 bits: 4294967297 is
// 2^32 + 1 and gives 1.
constexpr IntCase kIntCases[] = {
    {"plain", "[Params]\nSpeedPC=9600\n", 9600},
    {"names in other case", "[PARAMS]\nspeedpc=9600\n", 9600},
    {"sign", "[Params]\nSpeedPC=-12\n", -12},
    {"trailing text", "[Params]\nSpeedPC=9600 bit/s\n", 9600},
    {"no digits", "[Params]\nSpeedPC=fast\n", 0},
    {"quoted", "[Params]\nSpeedPC=\"9600\"\n", 9600},
    {"space inside quotes", "[Params]\nSpeedPC=\" -5\"\n", -5},
    {"beyond 32 bits wraps", "[Params]\nSpeedPC=4294967297\n", 1},
    {"empty value gives the default", "[Params]\nSpeedPC=\n", kIntDefault},
    {"blank value gives the default", "[Params]\nSpeedPC=  \t\r\n", kIntDefault},
    {"empty quotes give the default", "[Params]\nSpeedPC=\"\"\n", kIntDefault},
    {"missing key", "[Params]\nOther=1\n", kIntDefault},
    {"name without equals", "[Params]\nSpeedPC\nSpeedPC=9600\n", kIntDefault},
    {"missing section", "[Other]\nSpeedPC=1\n", kIntDefault},
};

TEST_F(ProfileFileTest, IntegerLookUps) {
  for (const IntCase& row : kIntCases) {
    SCOPED_TRACE(row.label);
    const std::string path = folder_.Write("case.ini", row.content);
    EXPECT_EQ(profile::GetPrivateProfileInt("Params", "SpeedPC", kIntDefault, path), row.expected);
  }
}

// A file whose section holds key A = 1, padded with comment text to exactly size bytes.
std::string PaddedProfile(std::size_t size) {
  // The closing ";" turns the padding into a comment, so it adds no entry. These 14 bytes are the
  // least size that makes sense, since resize would cut a smaller one into the text.
  std::string content = "[Params]\nA=1\n;";
  content.resize(size, 'x');
  return content;
}

TEST_F(ProfileFileTest, FileUpToTheLimitIsRead) {
  const std::string path = folder_.Write("big.ini", PaddedProfile(profile::kMaxProfileFileSize));
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "A", kIntDefault, path), 1);
}

// The platform's own functions find a section at the end of a 10 MB file.
TEST_F(ProfileFileTest, TenMegabytesWithTheSectionAtTheEndAreRead) {
  constexpr std::size_t kTenMegabytes = 10'000'000;
  std::string content = "[Other]\r\n;";
  // Fills one comment line up to ten million bytes, and the 39 bytes added next push the file past
  // that. kMaxProfileFileSize therefore cannot go below 10,000,039 without failing this test.
  content.resize(kTenMegabytes, 'x');
  content += "\r\n[Params]\r\nSpeedPC=9600\r\nWeight=12,5\r\n";
  const std::string path = folder_.Write("ten.ini", content);
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "SpeedPC", kIntDefault, path), 9600);
  EXPECT_EQ(profile::GetPrivateProfileString("Params", "Weight", kDefault, kRoomy, path), "12,5");
}

TEST_F(ProfileFileTest, FileOverTheLimitCountsAsMissing) {
  // The key stands at the very start, so a reader that cut the file at the limit instead of
  // refusing it would find A=1 and fail.
  const std::string path =
      folder_.Write("huge.ini", PaddedProfile(profile::kMaxProfileFileSize + 1));
  EXPECT_EQ(profile::GetPrivateProfileInt("Params", "A", kIntDefault, path), kIntDefault);
  EXPECT_EQ(profile::GetPrivateProfileString("Params", "A", kDefault, kRoomy, path), kDefault);
}

TEST_F(ProfileFileTest, WhatIsNotAReadableFileCountsAsMissing) {
  std::filesystem::create_directory(folder_.Path() / "folder.ini");
  const std::string paths[] = {
      (folder_.Path() / "absent.ini").string(),
      (folder_.Path() / "folder.ini").string(),
      (folder_.Path() / "folder.ini" / "..").string(),
      "",
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(profile::GetPrivateProfileInt("Params", "A", kIntDefault, path), kIntDefault);
    EXPECT_EQ(profile::GetPrivateProfileString("Params", "A", kDefault, kRoomy, path), kDefault);
  }
}

// The initializer of hasValue lets the expected lists leave it out for ordinary pairs; only a line
// without "=" has to say false.
struct Entry {
  std::string name;
  std::string value;
  bool hasValue = true;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> EntriesOf(const profile::ProfileFile& file, std::string_view section) {
  std::vector<Entry> entries;
  for (const profile::ProfileEntry& entry : file.Entries(section)) {
    entries.push_back({entry.name, entry.value, entry.hasValue});
  }
  return entries;
}

TEST(ProfileFileEntries, ListsTheFirstMatchingSectionInFileOrder) {
  const profile::ProfileFile file = profile::ProfileFile::Parse(
      "[Params]\nA=1\n"
      "[Ports]\nCOM2 = /dev/b\nnot a pair\nCOM1=\"/dev/a\"\n;COM5=/dev/x\ncom2=/dev/c\nCOM3=\n"
      "[ports]\nCOM4=/dev/d\n");
  // The later [ports] section adds nothing, so COM4 is absent. Repeated keys are both listed,
  // though a look-up would take the first. "COM3=" and "not a pair" both have an empty value, and
  // only hasValue tells them apart.
  const std::vector<Entry> expected = {{"COM2", "/dev/b"},
                                       {"not a pair", "", false},
                                       {"COM1", "/dev/a"},
                                       {"com2", "/dev/c"},
                                       {"COM3", ""}};
  EXPECT_EQ(EntriesOf(file, "PORTS"), expected);
  EXPECT_TRUE(EntriesOf(file, "Missing").empty());
  EXPECT_TRUE(EntriesOf(profile::ProfileFile(), "Ports").empty());
}

TEST(ProfileFileEntries, OneParseAnswersManyLookUps) {
  const profile::ProfileFile file =
      profile::ProfileFile::Parse("[Params]\nSerialPC=3\nWeight=12,5\n[Other]\nSerialPC=4\n");
  EXPECT_EQ(file.GetInt("Params", "SerialPC", kIntDefault), 3);
  EXPECT_EQ(file.GetInt("Other", "SerialPC", kIntDefault), 4);
  EXPECT_EQ(file.GetString("Params", "Weight", kDefault, kRoomy), "12,5");
  // Find takes no default: a missing key is nullopt, which a caller can tell from an empty value.
  EXPECT_EQ(file.Find("Params", "Missing"), std::nullopt);
  EXPECT_EQ(file.Find("params", "weight"), std::optional<std::string_view>("12,5"));
}

// What a reader needs to say which lines it passed over: the kind and line of each item.
TEST(ScanProfile, GivesEachItemWithItsLine) {
  struct Placed {
    profile::ProfileItemKind kind;
    std::string name;
    std::string value;
    int line;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> items;
  profile::ScanProfile(
      "SpeedPC=1\r\n"
      "\r\n"
      "[Params]\r\n"
      "; comment\r\n"
      "  SpeedPC = \"9600\"\r\n"
      "[Broken\r\n"
      "Weight\r\n"
      "[params]\r\n"
      "Timeout=5",
      [&items](const profile::ProfileItem& item) {
        // Name and value are copied during the visit, so the list does not depend on text that may
        // last no longer than the call.
        items.push_back({item.kind, std::string(item.name), std::string(item.value), item.line});
        return true;
      });
  using Kind = profile::ProfileItemKind;
  // Lines count from 1, and blank and comment lines are counted though they give no item, hence
  // the jump from 1 to 3 and from 3 to 5. A pair before any section and an unclosed bracket are
  // passed over with the whole line as the name. The scan also reports the repeated section;
  // leaving it out is up to the look-ups.
  const std::vector<Placed> expected{
      {Kind::PassedOver, "SpeedPC=1", "", 1}, {Kind::Section, "Params", "", 3},
      {Kind::Entry, "SpeedPC", "9600", 5},    {Kind::PassedOver, "[Broken", "", 6},
      {Kind::Entry, "Weight", "", 7},         {Kind::Section, "params", "", 8},
      {Kind::Entry, "Timeout", "5", 9}};
  EXPECT_EQ(items, expected);
}

TEST(ScanProfile, StopsWhenTheVisitSaysSo) {
  int visits = 0;
  profile::ScanProfile("[a]\nx=1\ny=2\n", [&visits](const profile::ProfileItem&) {
    ++visits;
    // The section header is visit 1 and goes on; "x=1" is visit 2 and returns false. A third visit
    // would mean that "y=2" was still handed over.
    return visits < 2;
  });
  EXPECT_EQ(visits, 2);
}

TEST(ProfileFileEntries, ZeroByteEndsAListedValue) {
  const profile::ProfileFile file = profile::ProfileFile::Parse("[Ports]\nCOM1=/dev/a\0/dev/b\n"sv);
  const std::vector<Entry> expected = {{"COM1", "/dev/a"}};
  EXPECT_EQ(EntriesOf(file, "Ports"), expected);
}

}  // namespace

namespace {

bool HasOuterSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\v\f";
  // The empty check comes first because front() and back() are undefined on an empty view. A line
  // feed is not in the list, since the caller looks for it anywhere in the text.
  return !text.empty() && (kSpace.find(text.front()) != std::string_view::npos ||
                           kSpace.find(text.back()) != std::string_view::npos);
}

// Random bytes, rich in the characters the reader looks at, never break the rules of what
// it gives back: trimmed names, values without a zero byte, and nothing else.
TEST(ProfileFileParse, RandomBytesGiveWellFormedEntries) {
  constexpr int kSamples = 2000;
  constexpr std::size_t kMaxLength = 300;
  constexpr std::string_view kAlphabet = "[]=;\"' \t\r\n\0aA\xEF\xBB\xBF\xFF"sv;
  // The standard fixes the numbers mt19937 gives for a seed, and taking remainders instead of
  // using a library distribution keeps the samples the same on each platform.
  std::mt19937 random(20240602);  // fixed seed: a failure can be repeated
  for (int sample = 0; sample < kSamples; ++sample) {
    std::string text(random() % kMaxLength, ' ');
    for (char& c : text) {
      c = kAlphabet[random() % kAlphabet.size()];
    }
    // The section header gives the random lines somewhere to land.
    const profile::ProfileFile file = profile::ProfileFile::Parse("[a]\n" + text);
    // "a" and "A" both reach the header put in front; "" and "aA" match only if the random bytes
    // happen to form such a section.
    for (const std::string_view section : {"", "a", "A", "aA"}) {
      for (const profile::ProfileEntry& entry : file.Entries(section)) {
        SCOPED_TRACE(testing::Message() << "sample " << sample);
        ASSERT_FALSE(HasOuterSpace(entry.name));
        ASSERT_EQ(entry.name.find('\n'), std::string::npos);
        ASSERT_EQ(entry.name.find('='), std::string::npos);
        // Outer spaces are checked for names only: a quoted value may rightly begin or end with
        // one.
        ASSERT_EQ(entry.value.find('\0'), std::string::npos);
        ASSERT_EQ(entry.value.find('\n'), std::string::npos);
      }
    }
  }
}

// The look-up that walks the text and the one over the parsed file give the same answers.
TEST(FindProfileValue, AgreesWithTheParsedFile) {
  constexpr int kSamples = 2000;
  constexpr std::size_t kMaxLength = 200;
  // Few letters and a doubled line feed give short lines, so that random text often forms the
  // names asked for below. No header is put in front here, which also covers text before the first
  // section.
  constexpr std::string_view kAlphabet = "[]=;\"ab \n\n\0AB"sv;
  std::mt19937 random(20270102);  // fixed seed: a failure can be repeated
  for (int sample = 0; sample < kSamples; ++sample) {
    std::string text(random() % kMaxLength, ' ');
    for (char& c : text) {
      c = kAlphabet[random() % kAlphabet.size()];
    }
    const profile::ProfileFile file = profile::ProfileFile::Parse(text);
    for (const std::string_view section : {"a", "B", "ab", ""}) {
      for (const std::string_view key : {"a", "b", "AB", ""}) {
        SCOPED_TRACE(testing::Message() << "sample " << sample << " [" << section << "] " << key);
        const std::optional<std::string_view> parsed = file.Find(section, key);
        const std::optional<std::string> walked = profile::FindProfileValue(text, section, key);
        // Compared before the values, so that a missing key and an empty value count as different,
        // and so that *parsed is read only when it holds something.
        ASSERT_EQ(walked.has_value(), parsed.has_value());
        if (walked) {
          ASSERT_EQ(*walked, *parsed);
        }
      }
    }
  }
}

}  // namespace
