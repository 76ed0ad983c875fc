// Bounds that every backend keeps, whatever time-outs the caller sets.
#pragma once

#include <chrono>

namespace serial {

// A write that moves no byte for this long gives up with ok = false, so a port whose
// other end has stopped reading (or a half-gone device) never blocks the caller for good.
// On Windows it is the write time-out of a call for which the caller set none, on top of
// the bytes' transmit time.
constexpr auto kWriteStallGuard = std::chrono::seconds{2};

}  // namespace serial
