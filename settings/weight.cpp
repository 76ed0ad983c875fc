#include "weight.h"

#include <cstddef>

namespace {

constexpr std::string_view kZeroWeight = "000,000";
constexpr char kComma = ',';
constexpr std::size_t kCommaPosition = 4;  // counted from 1
constexpr std::size_t kPlacesAfterComma = 3;

// Position of the first comma counted from 1; 0 when there is none.
std::size_t CommaPosition(const std::string& text) {
  const std::size_t index = text.find(kComma);
  return index == std::string::npos ? 0 : index + 1;
}

std::size_t PlacesAfterComma(const std::string& text) { return text.size() - CommaPosition(text); }

}  // namespace

bool WeightIsReplaced(std::string_view input) {
  const std::string text(input);
  return CommaPosition(text) == 0 || CommaPosition(text) > kCommaPosition ||
         PlacesAfterComma(text) > kPlacesAfterComma;
}

std::string NormalizeWeight(std::string_view input) {
  std::string text(input);
  // The three tests one after another: the first that holds leaves "000,000", which passes
  // the others.
  if (WeightIsReplaced(text)) {
    text = kZeroWeight;
  }
  // From here the comma stands at place 1 to 4 with at most three places behind it,
  // so each loop runs at most three times.
  while (CommaPosition(text) < kCommaPosition) {
    text.insert(text.begin(), '0');
  }
  while (PlacesAfterComma(text) < kPlacesAfterComma) {
    text.push_back('0');
  }
  return text;
}
