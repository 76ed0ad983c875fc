// A debug monitor inside the test process, by the protocol that DebugView uses: the writer
// waits for DBWIN_BUFFER_READY, puts its process id and its text in the ANSI code page into
// the shared DBWIN_BUFFER, and signals DBWIN_DATA_READY.
#include <windows.h>

#include <cstring>
#include <string>

#include "diag_capture.h"

namespace diagtest {

namespace {

constexpr DWORD kBufferSize = 4096;

struct MonitorBuffer {
  DWORD processId;
  char text[kBufferSize - sizeof(DWORD)];
};

std::string AnsiToUtf8(const char* ansi) {
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), wideLength);
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), utf8Length, nullptr, nullptr);
  utf8.resize(std::strlen(utf8.c_str()));
  return utf8;
}

}  // namespace

// The buffer is offered once, before the write: the writer finds it ready at once, and the
// text is there when the write returns.
std::string CaptureDiagnostics(const std::function<void()>& writeOneLine) {
  HANDLE bufferReady = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
  HANDLE dataReady = CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize,
                                      L"DBWIN_BUFFER");
  auto* buffer = mapping != nullptr
                     ? static_cast<MonitorBuffer*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))
                     : nullptr;
  std::string received;
  if (bufferReady != nullptr && dataReady != nullptr && buffer != nullptr) {
    SetEvent(bufferReady);
    writeOneLine();
    if (WaitForSingleObject(dataReady, 0) == WAIT_OBJECT_0 &&
        buffer->processId == GetCurrentProcessId()) {
      received = AnsiToUtf8(buffer->text);
    }
  }
  if (buffer != nullptr) UnmapViewOfFile(buffer);
  for (HANDLE handle : {mapping, dataReady, bufferReady}) {
    if (handle != nullptr) CloseHandle(handle);
  }
  return received;
}

}  // namespace diagtest
