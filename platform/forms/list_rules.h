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

// The radio item that Tab lands on: the checked one, the first when none is checked.
constexpr int RadioTabTarget(int itemIndex, int count) {
  if (count <= 0) return kNoItem;
  return itemIndex >= 0 && itemIndex < count ? itemIndex : 0;
}

// The radio item an arrow key moves to from current: the next or the previous one in item
// order, wrapping around the group, whatever the columns.
constexpr int NextRadioItem(int current, int count, bool forward) {
  if (count <= 0) return kNoItem;
  if (current < 0 || current >= count) return 0;
  return forward ? (current + 1) % count : (current + count - 1) % count;
}

// The item an arrow key moves to when some items take no input: the next or previous one
// that does, passing over the others as the platform's dialogs do, in one round at most;
// kNoItem when none does.
template <class TakesInput>
constexpr int NextRadioItemTakingInput(int current, int count, bool forward,
                                       TakesInput takesInput) {
  int next = current;
  for (int step = 0; step < count; ++step) {
    next = NextRadioItem(next, count, forward);
    if (takesInput(next)) return next;
  }
  return kNoItem;
}

}  // namespace forms::detail
