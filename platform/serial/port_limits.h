// Bounds that every backend keeps, whatever time-outs the caller sets.
#pragma once

#include <chrono>

namespace serial {

// A write that moves no byte for this long gives up with ok = false, so a port whose
// other end has stopped reading (or a half-gone device) never blocks the caller for good.
// Once a write has given up so, the output counts as stalled: later writes that find no
// room fail at once instead of waiting out the guard again, until the line takes a byte.
// On Windows it is the write time-out of a call for which the caller set none, on top of
// the bytes' transmit time.
constexpr auto kWriteStallGuard = std::chrono::seconds{2};
// Flush() gives up once the output queue has not shrunk for this long (at once while the
// output counts as stalled), and in any case after twice the transmit time of what was
// queued plus kDrainMargin.
constexpr auto kDrainStallGuard = std::chrono::seconds{1};
constexpr auto kDrainMargin = std::chrono::milliseconds{500};

}  // namespace serial
