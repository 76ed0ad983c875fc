#include "text_fit.h"

#include <algorithm>

namespace forms::detail {

int StretchToFit(int room, const std::function<int(int stretch)>& widthAt) {
  const int designedWidth = widthAt(kDesignedStretch);
  if (designedWidth <= room) return kDesignedStretch;
  if (room <= 0) return kNarrowestStretch;
  // Widths scale about linearly with the stretch: start from that guess, then correct it by
  // whole percents for the rounding of the glyph advances. Both walks stay within the range.
  int stretch =
      std::clamp(kDesignedStretch * room / designedWidth, kNarrowestStretch, kDesignedStretch - 1);
  while (stretch > kNarrowestStretch && widthAt(stretch) > room) --stretch;
  while (stretch + 1 < kDesignedStretch && widthAt(stretch + 1) <= room) ++stretch;
  return stretch;
}

}  // namespace forms::detail
