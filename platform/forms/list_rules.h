// Index rules of the list controls, the same on every platform.
#pragma once

#include <algorithm>

namespace forms::detail {

inline constexpr int kNoItem = -1;

// A radio group clamps an assigned index to -1 ... count - 1.
constexpr int ClampRadioIndex(int index, int count) {
  return std::clamp(index, kNoItem, std::max(kNoItem, count - 1));
}

// A combo box takes an index inside its list; anything else clears the selection.
constexpr int ComboIndexOrNone(int index, int count) {
  return index >= 0 && index < count ? index : kNoItem;
}

}  // namespace forms::detail
