/*
 * Converts a UTF-8 line to UTF-16 and hands it to the debugger output.
 */
#include <windows.h>

#include <string>

#include "diag.h"

namespace diag {

void WriteLine(std::string_view utf8Line) {
  std::string line(utf8Line);
  line.push_back('\n');
  const int utf8Length = static_cast<int>(line.size());
  // This call just measures. With an explicit length no terminator is counted; the wstring
  // supplies it.
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, line.data(), utf8Length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, line.data(), utf8Length, wide.data(), wideLength);
  OutputDebugStringW(wide.c_str());
}

}  // namespace diag
