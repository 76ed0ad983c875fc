// The order in which Tab walks the controls of one container, and where it moves the focus.
#pragma once

#include <vector>

namespace forms {
class TControl;
}

namespace forms::detail {

// Ordered by TabOrder; controls without one (-1) keep their creation order, after the others.
std::vector<TControl*> InTabOrder(std::vector<TControl*> controls);

inline constexpr int kNoPosition = -1;

// The position in a tab chain of count controls that Tab moves the focus to from position from
// (kNoPosition: from none of them, when Tab starts at the first and Shift+Tab at the last):
// the next one (backward: the previous one) that takes the focus now, takesFocus(position),
// once round the chain at most, from itself last; kNoPosition when none does.
template <class TakesFocus>
constexpr int NextTabPosition(int from, int count, bool backward, TakesFocus takesFocus) {
  if (count <= 0) return kNoPosition;
  // Without from, the walk starts just after the last (before the first).
  const bool inChain = from >= 0 && from < count;
  const int start = inChain ? from : (backward ? 0 : count - 1);
  for (int step = 1; step <= count; ++step) {
    const int position =
        backward ? ((start - step) % count + count) % count : (start + step) % count;
    if (takesFocus(position)) return position;
  }
  return kNoPosition;
}

}  // namespace forms::detail
