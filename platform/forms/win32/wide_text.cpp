/*
 * Converts text between UTF-8 and UTF-16, calling the Windows conversion twice each way: first to
 * measure, then to fill a string of exactly that size.
 */
#include "wide_text.h"

#include "win32_api.h"

namespace forms::detail {

std::wstring Widen(std::string_view utf8) {
  const auto end = utf8.find('\0');
  if (end != std::string_view::npos) utf8 = utf8.substr(0, end);
  // MultiByteToWideChar fails on a length of zero, so text that is empty or starts with NUL
  // returns here.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), size);
  return out;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace forms::detail
