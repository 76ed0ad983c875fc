// The Windows build's floors of the link and scale figures: the kernel32 calls that a poll or a
// scale pass must make, and nothing else. "poll" writes the request one byte a call, reads the
// reply one byte a call and writes the acknowledgement one byte a call, as PollRegister does,
// back to back (interval 0) or on an absolute schedule of a high-resolution waitable timer, the
// timer the window layer's loop waits on. "scale" reads the request in the two reads of
// ServeScalePass and writes the reply in its two writes. The thread is raised as
// RaisePollPriority raises it. Ends after the given seconds.
//
// Usage: floor_win32_port poll COMn INTERVAL_MS SECONDS
//        floor_win32_port scale COMn SECONDS
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "floor_args.h"
#include "link_wire.h"
#include "scale_wire.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRegisterNumber = 1;
constexpr int kHighestPort = 9;
constexpr int kLongestInterval = 1000;
constexpr int kLongestRun = 3600;  // seconds
constexpr std::size_t kPassLimit = 50'000'000;
// The read time-out that the link and the scale windows set.
constexpr DWORD kReadTimeoutMs = 150;
// Not in every SDK's headers yet (Windows 10, version 1803 and later).
constexpr DWORD kHighResolutionTimerFlag = 0x00000002;
constexpr LONGLONG kHundredNanosecondsPerMicrosecond = 10;
// A timer wait ends by this long after its due time at the latest, whatever the timer does.
constexpr DWORD kWaitSpareMs = 1000;
const char* const kLinkLine = "38400,N,8,2";
const char* const kWeight = "012,500";

HANDLE OpenPort(int number, std::string_view lineSettings) {
  const std::wstring name = L"\\\\.\\COM" + std::to_wstring(number);
  HANDLE port = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (port == INVALID_HANDLE_VALUE) return port;
  const std::string mode = "COM" + std::to_string(number) + ":" + std::string(lineSettings);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  GetCommState(port, &dcb);
  BuildCommDCBA(mode.c_str(), &dcb);
  SetCommState(port, &dcb);
  COMMTIMEOUTS timeouts{};
  timeouts.ReadTotalTimeoutConstant = kReadTimeoutMs;
  SetCommTimeouts(port, &timeouts);
  return port;
}

void Raise() {
  SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
}

template <std::size_t N>
void WriteEachByte(HANDLE port, const std::array<std::uint8_t, N>& frame) {
  for (const std::uint8_t& byte : frame) {
    DWORD put = 0;
    WriteFile(port, &byte, 1, &put, nullptr);
  }
}

bool ReadByte(HANDLE port, std::uint8_t& byte) {
  DWORD got = 0;
  return ReadFile(port, &byte, 1, &got, nullptr) && got == 1;
}

// One poll: the reply is read to its CR and checksum, and acknowledged when it came whole.
void Poll(HANDLE port, const std::array<std::uint8_t, linkwire::kRequestLength>& request) {
  WriteEachByte(port, request);
  std::uint8_t byte = 0;
  if (!ReadByte(port, byte) || byte != linkwire::kLineFeed) return;
  std::size_t read = 0;
  for (; read <= linkwire::kMaxBlockBytes; ++read) {
    if (!ReadByte(port, byte)) return;
    if (byte == linkwire::kCarriageReturn) break;
  }
  if (read > linkwire::kMaxBlockBytes) return;
  for (std::size_t i = 0; i < linkwire::kChecksumLength; ++i) {
    if (!ReadByte(port, byte)) return;
  }
  WriteEachByte(port, linkwire::kAckFrame);
}

// Sleeps on the timer until due; an interval of a missed schedule polls at once.
void WaitUntil(HANDLE timer, Clock::time_point due) {
  const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(due - Clock::now());
  if (wait.count() <= 0) return;
  LARGE_INTEGER relative{};
  relative.QuadPart = -wait.count() * kHundredNanosecondsPerMicrosecond;
  SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE);
  const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  WaitForSingleObject(timer, static_cast<DWORD>(bound) + kWaitSpareMs);
}

int PollLoop(int portNumber, int intervalMs, int seconds) {
  HANDLE port = OpenPort(portNumber, kLinkLine);
  if (port == INVALID_HANDLE_VALUE) return 1;
  EscapeCommFunction(port, SETDTR);
  EscapeCommFunction(port, CLRRTS);
  HANDLE timer =
      CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimerFlag, TIMER_ALL_ACCESS);
  if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  auto request = linkwire::kRequestTemplate;
  request[linkwire::kRequestTensPosition] =
      static_cast<std::uint8_t>(linkwire::kDigitZero + kRegisterNumber / linkwire::kDigitBase);
  request[linkwire::kRequestUnitsPosition] =
      static_cast<std::uint8_t>(linkwire::kDigitZero + kRegisterNumber % linkwire::kDigitBase);
  Raise();
  const std::chrono::milliseconds interval{intervalMs};
  const auto end = Clock::now() + std::chrono::seconds{seconds};
  Clock::time_point due = Clock::now();
  for (std::size_t polls = 0; polls < kPassLimit && Clock::now() < end; ++polls) {
    if (interval.count() > 0) WaitUntil(timer, due);
    Poll(port, request);
    // As a timer drops late ticks: a poll that ran past its successor's time moves the
    // schedule on instead of polling twice at once.
    due = std::max(due + interval, Clock::now());
  }
  WriteEachByte(port, linkwire::kClosingFrame);
  EscapeCommFunction(port, CLRDTR);
  CloseHandle(timer);
  CloseHandle(port);
  return 0;
}

int ScaleLoop(int portNumber, int seconds) {
  HANDLE port = OpenPort(portNumber, scalewire::kLineSettings);
  if (port == INVALID_HANDLE_VALUE) return 1;
  Raise();
  const auto field = scalewire::BuildWeightField(kWeight);
  std::array<std::uint8_t, scalewire::kRequestLength> request{};
  const auto end = Clock::now() + std::chrono::seconds{seconds};
  for (std::size_t passes = 0; passes < kPassLimit && Clock::now() < end; ++passes) {
    DWORD got = 0;
    if (!ReadFile(port, request.data(), scalewire::kFirstReadLength, &got, nullptr) || got == 0) {
      continue;
    }
    if (!ReadFile(port, request.data() + scalewire::kFirstReadLength, scalewire::kSecondReadLength,
                  &got, nullptr) ||
        request != scalewire::kWeightRequest) {
      continue;
    }
    DWORD put = 0;
    WriteFile(port, field.data(), static_cast<DWORD>(field.size()), &put, nullptr);
    WriteFile(port, scalewire::kZeroTail.data(), static_cast<DWORD>(scalewire::kZeroTail.size()),
              &put, nullptr);
  }
  CloseHandle(port);
  return 0;
}

// "COM3" to 3.
std::optional<int> PortNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "COM";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const auto number = bench::ArgNumber(name.substr(kPrefix.size()), kHighestPort);
  if (!number || *number == 0) return std::nullopt;
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const std::optional<int> port = argc > 2 ? PortNumber(argv[2]) : std::nullopt;
  if (mode == "poll" && argc == 5 && port) {
    const auto interval = bench::ArgNumber(argv[3], kLongestInterval);
    const auto seconds = bench::ArgNumber(argv[4], kLongestRun);
    if (interval && seconds) return PollLoop(*port, *interval, *seconds);
  }
  if (mode == "scale" && argc == 4 && port) {
    const auto seconds = bench::ArgNumber(argv[3], kLongestRun);
    if (seconds) return ScaleLoop(*port, *seconds);
  }
  return 2;
}
