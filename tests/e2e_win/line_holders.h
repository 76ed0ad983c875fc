// Whether a program has a terminal open: a port that Wine opens is held by its server and by
// the program, so a test sees from Linux when the Windows program has taken its line.
#pragma once

#include <chrono>
#include <string>

namespace e2e {

// True when a process other than this one has the device at path open.
bool HeldByAnotherProcess(const std::string& path);

// Waits until HeldByAnotherProcess(path), looking again every few milliseconds; false when
// limit passed first.
bool WaitUntilHeld(const std::string& path, std::chrono::milliseconds limit);

}  // namespace e2e
