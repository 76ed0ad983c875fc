// The wait for a port's output to leave, shared by both backends: the OS's own drain call
// (tcdrain, FlushFileBuffers) can block for good when a USB adapter goes away with bytes
// queued or the far end stops reading, so the output queue is watched first and the OS call
// then waits only for the last character.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "serial_port.h"

namespace serial {

enum class DrainOutcome {
  Empty,    // the queue has emptied
  Stalled,  // it did not shrink for kDrainStallGuard, or outlasted its time (port_limits.h)
  Failed,   // the queue's size could not be read; the caller has the reason
};

// The bytes still queued for output, or nullopt when they cannot be read.
using QueuedOutput = std::function<std::optional<std::size_t>()>;

// Watches queued bytes leave a line set by line: ends once the queue is empty, once it has not
// shrunk for kDrainStallGuard, or at the latest after twice its transmit time plus
// kDrainMargin. Between looks it sleeps about the transmit time of what is left.
DrainOutcome WatchOutputDrain(const DCB& line, std::size_t queued, const QueuedOutput& queuedNow);

}  // namespace serial
