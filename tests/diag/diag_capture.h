// What one backend's diagnostics output received while an action wrote one line, as UTF-8
// text: stderr on POSIX, the debugger output on Windows (read as a debug monitor reads it).
#pragma once

#include <functional>
#include <string>

namespace diagtest {

std::string CaptureDiagnostics(const std::function<void()>& writeOneLine);

}  // namespace diagtest
