// The Windows example settings as the zip ships them, read by the profile functions: every
// key gives the value its comment documents, the [Ports] examples are off until their ";"
// is taken away, and the byte order mark that lets Notepad show the Russian comments spoils
// nothing, whether the reader takes it for a mark (Wine, the tool's reader) or for three
// ANSI characters at the start of the first line (Windows).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini_reader.h"
#include "temp_folder.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Three high bytes that no reader takes for a mark: the mark as an ANSI reader sees it.
constexpr std::string_view kBomAsAnsiText = "\xEF\xBB\xBE";
// A [Ports] example line, and the same line switched on.
constexpr std::string_view kExampleMapping = "\r\n;COM";
constexpr std::string_view kLiveMapping = "\r\nCOM";
// Defaults that no documented value has, so that a key the reader misses shows.
constexpr int kMissingInt = -12345;
constexpr std::string_view kMissingText = "<missing>";
constexpr int kComKeys = 9;

std::string ShippedBytes() {
  std::ifstream in(MELVIK_WINDOWS_INI, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct IntKey {
  std::string_view key;
  int documented;
};

constexpr IntKey kParams[] = {
    {"SerialPC", 1}, {"SpeedPC", 4800}, {"SerialScale", 1}, {"Timeout", 10}};
constexpr std::string_view kDocumentedWeight = "000,000";

struct Variant {
  std::string_view label;
  std::string (*make)(const std::string& shipped);
  // The [Ports] value of COM1..COM9, nullopt for none.
  std::vector<std::optional<std::string_view>> ports;
};

const std::vector<Variant>& Variants() {
  static const std::vector<Variant> variants = {
      {"as shipped", [](const std::string& shipped) { return shipped; }, {}},
      {"its mark read as ANSI text",
       [](const std::string& shipped) {
         return std::string(kBomAsAnsiText) + shipped.substr(kUtf8Bom.size());
       },
       {}},
      {"its [Ports] examples switched on",
       [](const std::string& shipped) { return Replaced(shipped, kExampleMapping, kLiveMapping); },
       {"COM12", "COM5"}},
  };
  return variants;
}

TEST(WindowsExampleSettings, IsShippedWithAMarkAndACommentFirst) {
  const std::string shipped = ShippedBytes();
  ASSERT_FALSE(shipped.empty()) << MELVIK_WINDOWS_INI;
  ASSERT_TRUE(shipped.starts_with(kUtf8Bom));
  EXPECT_EQ(shipped[kUtf8Bom.size()], ';') << "the mark must spoil only a comment line";
  EXPECT_NE(shipped.find("\r\n;COM1=COM12\r\n"), std::string::npos);
}

TEST(WindowsExampleSettings, ReadsToTheDocumentedValues) {
  const std::string shipped = ShippedBytes();
  ASSERT_TRUE(shipped.starts_with(kUtf8Bom)) << MELVIK_WINDOWS_INI;
  const testsupport::TempFolder folder("melvik-ini");
  ASSERT_TRUE(folder.Made());
  for (const Variant& variant : Variants()) {
    SCOPED_TRACE(variant.label);
    const std::string path = folder.Write("melvik.ini", variant.make(shipped));
    for (const IntKey& param : kParams) {
      EXPECT_EQ(packagetest::ReadProfileInt("Params", param.key, kMissingInt, path),
                param.documented)
          << param.key;
    }
    EXPECT_EQ(packagetest::ReadProfileString("Params", "Weight", kMissingText, path),
              kDocumentedWeight);
    for (int number = 1; number <= kComKeys; ++number) {
      const std::string key = "COM" + std::to_string(number);
      const auto index = static_cast<std::size_t>(number - 1);
      const std::optional<std::string_view> mapped =
          index < variant.ports.size() ? variant.ports[index] : std::nullopt;
      EXPECT_EQ(packagetest::ReadProfileString("Ports", key, kMissingText, path),
                mapped.value_or(kMissingText))
          << key;
    }
  }
}

}  // namespace
