// Paints of a window at most once per frame of the display: a change waits for the rest of the
// frame after the last paint, never longer. Paints asked for at once (Repaint) are not paced.
#pragma once

#include <chrono>
#include <optional>

namespace forms::detail {

using PaintClock = std::chrono::steady_clock;

// The display's frame from its refresh rate in Hz; 60 Hz when the rate is unknown.
PaintClock::duration FrameOf(double refreshRateHz);

// How long a paint asked for at now waits: zero when a frame has passed since the last paint.
PaintClock::duration PaintDelay(PaintClock::time_point lastPaint, PaintClock::time_point now,
                                PaintClock::duration frame);

// A message loop that hands out paint messages in rounds: a round paints every window that
// waits for it, and the next round begins a frame after this one began at the earliest. Between
// rounds the loop hands out every other message and tick as usual.
class PaintRounds {
 public:
  explicit PaintRounds(PaintClock::duration frame) : frame_(frame) {}

  // Whether the loop may hand out a paint message now.
  bool PaintsAllowed(PaintClock::time_point now) const;
  // The loop handed out a paint message at now.
  void Painted(PaintClock::time_point now);
  // The loop handled something else (a message or a tick), which may have left a paint waiting.
  void Handled() { paintMayWait_ = true; }
  // A look that allowed paints found nothing at all: no paint waits, the round is over.
  void FoundNothing();
  // How long a wait for messages may last before it must end to paint (none: it may wait for
  // paint messages as for any other). Within a frame the wait leaves paints aside, only when
  // one may be waiting, so that an idle loop never wakes for nothing.
  std::optional<PaintClock::duration> WaitBound(PaintClock::time_point now) const;

 private:
  PaintClock::duration frame_;
  std::optional<PaintClock::time_point> roundBegan_;
  bool roundOpen_ = false;
  bool paintMayWait_ = false;
};

}  // namespace forms::detail
