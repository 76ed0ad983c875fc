// Diagnostics for whoever watches the program run: the reasons behind what the windows show,
// one line at a time. The windows themselves print nothing; they hand their lines to this.
#pragma once

#include <string_view>

namespace diag {

// Writes one line of UTF-8 text, with a line end added: to stderr on POSIX, to the debugger
// output (OutputDebugStringW, seen in a debugger or a monitor such as DebugView) on Windows,
// where a window program has no stderr. Nothing is reported back: diagnostics never fail
// the caller.
void WriteLine(std::string_view utf8Line);

}  // namespace diag
