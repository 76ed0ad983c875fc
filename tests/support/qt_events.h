// Letting the message loop run from a test, always for a bounded time.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Handles messages (timers, posted events, painting) for the given time, then returns.
void PumpFor(std::chrono::milliseconds duration);

// Handles messages until the predicate holds or the time-out has passed; true when it holds.
bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout);

}  // namespace testsupport
