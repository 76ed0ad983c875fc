// The user's request to end a run: Ctrl+C and SIGTERM, and on Windows Ctrl+C and Ctrl+Break
// on the console. The handler only sets a flag; the run reads it between its bounded waits.
// Defined by the platform's file (posix_stop_signals.cpp, win32_stop_signals.cpp).
#pragma once

namespace cli {

void InstallStopHandlers();
bool StopRequested();

}  // namespace cli
