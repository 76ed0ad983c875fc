/*
 * Turns Windows error codes into the layer's error kinds and readable text. The two classifiers
 * belong to different moments: KindOfOpenError() is for a failed open, MeansDeviceGone() for a
 * port already in use. The same code can differ between them, as ERROR_ACCESS_DENIED does.
 */
#include "win32_error.h"

#include <windows.h>

#include <array>
#include <string_view>

namespace serial {

namespace {

constexpr std::size_t kMessageCapacity = 512;
constexpr std::wstring_view kTrailingBlanks = L" \t\r\n";

// The wide text in UTF-8; a message in the user's language is not limited to one code page.
std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  // The first call only measures the UTF-8 size and the second fills the string. Because the
  // length is passed explicitly, no terminator is counted.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
  }
  return utf8;
}

}  // namespace

std::string WindowsErrorText(std::uint32_t code) {
  std::array<wchar_t, kMessageCapacity> buffer{};
  // IGNORE_INSERTS leaves placeholders such as %1 in the message as they are, since no arguments
  // are supplied for them.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
  std::wstring_view text(buffer.data(), length);
  const auto end = text.find_last_not_of(kTrailingBlanks);
  // System messages end in a line break, which would split the text before the number. If
  // FormatMessageW() fails, length is 0 and the result is just "error 1234" for code 1234.
  text = end == std::wstring_view::npos ? std::wstring_view{} : text.substr(0, end + 1);
  const std::string number = std::to_string(code);
  if (text.empty()) {
    return "error " + number;
  }
  return ToUtf8(text) + " (" + number + ")";
}

PortErrorKind KindOfOpenError(std::uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_UNIT:
    case ERROR_DEVICE_NOT_CONNECTED:
      return PortErrorKind::NoSuchDevice;
    // Windows opens serial ports exclusively and reports one that is already open as access
    // denied, hence Busy and not PermissionDenied.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return PortErrorKind::Busy;
    default:
      return PortErrorKind::Other;
  }
}

bool MeansDeviceGone(std::uint32_t code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:  // some USB-serial drivers after a surprise removal
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    // Cancelled I/O ends with this code too, so the answer holds only for requests the program did
    // not cancel itself.
    case ERROR_OPERATION_ABORTED:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
      return true;
    default:
      return false;
  }
}

PortError WindowsError(std::string_view subject, PortErrorKind kind, std::uint32_t code) {
  return PortError{kind, std::string(subject) + ": " + WindowsErrorText(code), {}};
}

}  // namespace serial
