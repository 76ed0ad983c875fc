// The console: whether a stream is a terminal, and text written to it. Defined by the
// platform's file (posix_console.cpp, win32_console.cpp).
#pragma once

#include <string_view>

namespace cli {

enum class Stream { Out, Err };

bool IsTerminal(Stream stream);

// Writes UTF-8 text at once (unbuffered). On a Windows console it goes through the
// wide-character call, so Russian shows whatever the console's code page; elsewhere the
// bytes go out as they are.
void WriteText(Stream stream, std::string_view utf8);

// Asks the OS for the finest sleep it gives, for the poll schedule, until released (Windows
// rounds sleeps to its timer's period otherwise).
void RequestFineSleep();
void ReleaseFineSleep();

}  // namespace cli
