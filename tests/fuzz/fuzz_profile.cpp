// The profile reader on arbitrary bytes: look-ups never crash; section and key names match
// without letter case; a string look-up is a prefix of the value (or the default) of at most
// size - 1 bytes without a zero byte; an integer look-up reads the value or gives the default,
// and integer reading is free of undefined behaviour on any text. The one-pass look-up that
// the POSIX reader uses finds what the parsed file finds.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_check.h"
#include "profile_file.h"
#include "profile_int.h"
#include "profile_scan.h"
#include "profile_text.h"

namespace {

// The keys the program reads, and spellings of them in other letter cases.
struct Lookup {
  std::string_view section;
  std::string_view key;
  std::string_view sectionOtherCase;
  std::string_view keyOtherCase;
};
constexpr std::array kLookups{
    Lookup{"Params", "SerialPC", "PARAMS", "serialpc"},
    Lookup{"Params", "SpeedPC", "params", "SPEEDPC"},
    Lookup{"Params", "SerialScale", "pArAmS", "sERIALsCALE"},
    Lookup{"Params", "Timeout", "PARAMS", "TIMEOUT"},
    Lookup{"Params", "Weight", "params", "weight"},
    Lookup{"Ports", "COM1", "PORTS", "com1"},
    Lookup{"", "", "", ""},
};

constexpr std::array<std::size_t, 6> kBufferSizes{0, 1, 2, 8, 32, 300};
constexpr std::string_view kDefaultText = "000,000";
constexpr int kDefaultA = 7;
constexpr int kDefaultB = -7;
// Up to nine digits always fit a 32-bit integer, so their value is plain.
constexpr std::size_t kPlainDigits = 9;

bool IsProfileBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The integer that text plainly names when its digits are few enough not to wrap.
std::optional<int> PlainInteger(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && IsProfileBlank(text[position])) {
    ++position;
  }
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  std::string_view digits = text.substr(position);
  digits = digits.substr(0, digits.find_first_not_of("0123456789"));
  const std::size_t leadingZeros = digits.find_first_not_of('0');
  if (leadingZeros == std::string_view::npos) {
    return 0;  // no digits, or zeros only
  }
  if (digits.size() - leadingZeros > kPlainDigits) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  FUZZ_CHECK(error == std::errc{} && end == digits.data() + digits.size());
  return negative ? -value : value;
}

void CheckIntegerReading(std::string_view text) {
  const int value = profile::ParseProfileInt(text);
  if (const std::optional<int> plain = PlainInteger(text)) {
    FUZZ_CHECK(value == *plain);
  }
  // Reading stops at the first character that is not a digit, so more text changes nothing.
  FUZZ_CHECK(profile::ParseProfileInt(std::string(text) + "x") == value);
}

void CheckLookup(std::string_view text, const profile::ProfileFile& file, const Lookup& lookup) {
  const std::optional<std::string_view> value = file.Find(lookup.section, lookup.key);
  FUZZ_CHECK(file.Find(lookup.sectionOtherCase, lookup.keyOtherCase) == value);
  FUZZ_CHECK(profile::FindProfileValue(text, lookup.section, lookup.key) == value);
  if (value) {
    // Values are one line each and end at a zero byte.
    FUZZ_CHECK(value->find('\n') == std::string_view::npos);
    FUZZ_CHECK(value->find('\0') == std::string_view::npos);
  }

  const std::string_view source = value.value_or(kDefaultText);
  for (const std::size_t size : kBufferSizes) {
    const std::string text = file.GetString(lookup.section, lookup.key, kDefaultText, size);
    FUZZ_CHECK(text.size() + 1 <= (size == 0 ? 1 : size));
    FUZZ_CHECK(std::string_view(source).starts_with(text));
    FUZZ_CHECK(text.size() == std::min(source.size(), size == 0 ? 0 : size - 1));
  }

  const int readA = file.GetInt(lookup.section, lookup.key, kDefaultA);
  const int readB = file.GetInt(lookup.section, lookup.key, kDefaultB);
  if (value && !value->empty()) {
    FUZZ_CHECK(readA == readB);
    FUZZ_CHECK(readA == profile::ParseProfileInt(*value));
    CheckIntegerReading(*value);
  } else {
    FUZZ_CHECK(readA == kDefaultA && readB == kDefaultB);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const profile::ProfileFile file = profile::ProfileFile::Parse(text);
  for (const Lookup& lookup : kLookups) {
    CheckLookup(text, file, lookup);
  }
  const auto entries = file.Entries("Params");
  for (const profile::ProfileEntry& entry : entries) {
    FUZZ_CHECK(entry.name.find('\n') == std::string::npos);
    FUZZ_CHECK(entry.hasValue || entry.value.empty());
    // The first entry of a name answers for it, with its value or, without one, with none.
    const auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& other) {
      return profile::EqualNoCase(other.name, entry.name);
    });
    FUZZ_CHECK(file.Find("Params", entry.name).has_value() == first->hasValue);
  }
  CheckIntegerReading(text);
  return 0;
}
