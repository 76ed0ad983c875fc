/*
 * Writes UTF-8 text to standard output or standard error, and switches the system timer to 1 ms
 * resolution and back. WriteText asks IsTerminal which way to go: a console gets UTF-16 through
 * WriteConsoleW, a file or pipe gets the bytes unchanged. Each RequestFineSleep needs a matching
 * ReleaseFineSleep with the same period.
 */
#include <windows.h>

#include <string>

#include "console.h"

namespace cli {

namespace {

constexpr UINT kFinestTimerPeriodMs = 1;

HANDLE Handle(Stream stream) {
  return GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call only measures. With an explicit byte count no terminating zero is counted, so
  // the two bytes of "é" give length 1.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

}  // namespace

bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

void WriteText(Stream stream, std::string_view utf8) {
  const HANDLE handle = Handle(stream);
  if (IsTerminal(stream)) {
    const std::wstring wide = Wide(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // Each pass writes some bytes or ends: a closed or failing stream stops the output.
  while (!utf8.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) == 0 ||
        written == 0) {
      return;
    }
    utf8.remove_prefix(written);
  }
}

void RequestFineSleep() { timeBeginPeriod(kFinestTimerPeriodMs); }
void ReleaseFineSleep() { timeEndPeriod(kFinestTimerPeriodMs); }

}  // namespace cli
