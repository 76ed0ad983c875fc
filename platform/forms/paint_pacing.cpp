/*
 * Works out how long paints must wait to keep to the display's frame. PaintRounds holds the loop's
 * state: the first Painted opens a round and stamps its start, FoundNothing closes it, and
 * PaintDelay measures the next round from that stamp.
 */
#include "paint_pacing.h"

namespace forms::detail {
namespace {

constexpr double kUnknownRateHz = 60.0;
// Rates outside this range are no display's; they fall back to the common one.
constexpr double kSlowestRateHz = 10.0;
constexpr double kFastestRateHz = 1000.0;

}  // namespace

PaintClock::duration FrameOf(double refreshRateHz) {
  const bool known = refreshRateHz >= kSlowestRateHz && refreshRateHz <= kFastestRateHz;
  const std::chrono::duration<double> frame{1.0 / (known ? refreshRateHz : kUnknownRateHz)};
  return std::chrono::duration_cast<PaintClock::duration>(frame);
}

PaintClock::duration PaintDelay(PaintClock::time_point lastPaint, PaintClock::time_point now,
                                PaintClock::duration frame) {
  const PaintClock::duration since = now - lastPaint;
  // With a 16 ms frame, 10 ms since the last paint leaves 6 to wait; a now before lastPaint waits
  // not at all.
  if (since >= frame || since < PaintClock::duration::zero()) return PaintClock::duration::zero();
  return frame - since;
}

}  // namespace forms::detail

namespace forms::detail {

bool PaintRounds::PaintsAllowed(PaintClock::time_point now) const {
  return roundOpen_ || !roundBegan_ ||
         PaintDelay(*roundBegan_, now, frame_) == PaintClock::duration::zero();
}

void PaintRounds::Painted(PaintClock::time_point now) {
  // Later paints of an open round keep its first stamp, so they don't postpone the next round.
  if (roundOpen_) return;
  roundOpen_ = true;
  roundBegan_ = now;
}

void PaintRounds::FoundNothing() {
  roundOpen_ = false;
  paintMayWait_ = false;
}

std::optional<PaintClock::duration> PaintRounds::WaitBound(PaintClock::time_point now) const {
  // PaintsAllowed is true without a roundBegan_, so the dereference below has a value.
  if (!paintMayWait_ || PaintsAllowed(now)) return std::nullopt;
  return PaintDelay(*roundBegan_, now, frame_);
}

}  // namespace forms::detail
