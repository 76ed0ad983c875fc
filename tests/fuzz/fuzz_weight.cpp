// NormalizeWeight on arbitrary text: the result is always three places, a comma and three
// places; it is either "000,000" or the text itself with zeros put in front and behind; and a
// text already in that form stays as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "weight.h"

namespace {

constexpr std::string_view kZeroWeight = "000,000";
constexpr std::size_t kWeightLength = 7;
constexpr std::size_t kCommaIndex = 3;  // the fourth character
// The settings file hands over at most this many bytes of the key's value.
constexpr std::size_t kReadLength = 7;

bool HasWeightForm(std::string_view text) {
  return text.size() == kWeightLength && text.find(',') == kCommaIndex;
}

void CheckNormalized(std::string_view text) {
  const std::string normalized = NormalizeWeight(text);
  FUZZ_CHECK(HasWeightForm(normalized));
  FUZZ_CHECK(NormalizeWeight(normalized) == normalized);
  if (HasWeightForm(text)) {
    FUZZ_CHECK(normalized == text);
  }
  if (normalized == kZeroWeight) {
    return;
  }
  // Zeros in front, the text unchanged, zeros behind.
  const std::size_t start = normalized.find(text);
  FUZZ_CHECK(start != std::string::npos && start <= kCommaIndex);
  const std::string_view before = std::string_view(normalized).substr(0, start);
  const std::string_view after = std::string_view(normalized).substr(start + text.size());
  FUZZ_CHECK(before.find_first_not_of('0') == std::string_view::npos);
  FUZZ_CHECK(after.find_first_not_of('0') == std::string_view::npos);
  FUZZ_CHECK(normalized.size() == before.size() + text.size() + after.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckNormalized(text.substr(0, kReadLength));
  // Longer texts never come from the settings file, but no length may break the rule.
  if (text.size() > kReadLength) {
    CheckNormalized(text);
  }
  return 0;
}
