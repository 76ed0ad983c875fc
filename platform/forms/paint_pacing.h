// Paints of a window at most once per frame of the display: a change waits for the rest of the
// frame after the last paint, never longer. Paints asked for at once (Repaint) are not paced.
#pragma once

#include <chrono>

namespace forms::detail {

using PaintClock = std::chrono::steady_clock;

// The display's frame from its refresh rate in Hz; 60 Hz when the rate is unknown.
PaintClock::duration FrameOf(double refreshRateHz);

// How long a paint asked for at now waits: zero when a frame has passed since the last paint.
PaintClock::duration PaintDelay(PaintClock::time_point lastPaint, PaintClock::time_point now,
                                PaintClock::duration frame);

}  // namespace forms::detail
