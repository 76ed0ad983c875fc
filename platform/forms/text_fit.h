// How far a label's face is condensed so that its text fits the room its parent leaves it.
// The designs count on "MS Sans Serif"; the face standing in for it here is wider, so some
// designed texts would otherwise run past the edge of their panel.
#pragma once

#include <functional>

namespace forms::detail {

// Widths of a face in percent of its designed width (the QFont stretch scale).
inline constexpr int kDesignedStretch = 100;
// Narrower than this a text no longer reads as the designed face; it may overflow instead.
inline constexpr int kNarrowestStretch = 85;

// The widest stretch from kNarrowestStretch to kDesignedStretch at which the text, measured
// by widthAt(stretch) in pixels, fits within room pixels: kDesignedStretch when it fits as
// designed, kNarrowestStretch when nothing fits. widthAt must not grow as the stretch falls.
int StretchToFit(int room, const std::function<int(int stretch)>& widthAt);

}  // namespace forms::detail
