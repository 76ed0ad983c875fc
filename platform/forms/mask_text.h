// Edit masks as the window designs write them ("000,000;1;_").
#pragma once

#include <string_view>

namespace forms::detail {

inline constexpr char kMaskRequiredDigit = '0';
inline constexpr char kMaskOptionalDigit = '9';
inline constexpr char kMaskFieldSeparator = ';';
// What an empty digit position reads as.
inline constexpr char kMaskBlank = ' ';

// The positions of a mask, without the fields after ';' (whether literals are kept, the
// blank character): literals are always kept here and blanks read as kMaskBlank.
constexpr std::string_view MaskPattern(std::string_view mask) {
  return mask.substr(0, mask.find(kMaskFieldSeparator));
}

constexpr bool IsMaskDigit(char position) {
  return position == kMaskRequiredDigit || position == kMaskOptionalDigit;
}

}  // namespace forms::detail
